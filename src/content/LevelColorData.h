#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The colours of one level picture, as its colour text in the data bundles stores them:
/// {"w":W,"h":H,"pixels":[{"r":"…","g":"…","b":"…","a":"…"},…]}, the cells bottom row first and left to
/// right within a row, each channel a decimal string from 0 to 1. The content tool writes it, the game
/// reads it; both go through here.
struct LevelColorData {
    /// Longest side a level picture may have, in cells.
    static constexpr int MAX_SIDE = 48;
    /// Most cells a picture may have.
    static constexpr std::size_t MAX_CELLS = static_cast<std::size_t>(MAX_SIDE) * MAX_SIDE;

    int width = 0;
    int height = 0;
    /// Every cell, bottom row first: the cell at column x, row y is entry y * width + x.
    std::vector<eng::Color32> colors;

    /// Reads a colour text; empty when it is not one (`strError_` says what is wrong, and where).
    [[nodiscard]] static std::optional<LevelColorData> Parse(std::string_view strText_,
                                                             std::string& strError_);
    /// The colour text of these cells: compact JSON with the members in the order w, h, pixels and r, g, b,
    /// a. Needs `colors` to hold width × height cells.
    [[nodiscard]] std::string ToText() const;
    /// A byte channel as the shortest decimal that reads back to the same byte: "0", "1", "0.5019608".
    [[nodiscard]] static std::string FormatChannel(std::uint8_t nValue_);
};
