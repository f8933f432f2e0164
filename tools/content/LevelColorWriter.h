#pragma once

#include "tools/content/PixelMap.h"

#include <cstdint>
#include <string>

namespace tools {

/// Writes a picture as the level colour text the game loads:
/// {"w":W,"h":H,"pixels":[{"r":"…","g":"…","b":"…","a":"…"},…]}, bottom row first, channels as decimal
/// strings from 0 to 1.
class LevelColorWriter {
public:
    /// The level colour text of the picture, compact JSON.
    [[nodiscard]] static std::string ToJson(const PixelMap& map);
    /// Writes the text to `path`, making its folder; false on failure (logged with the path).
    [[nodiscard]] static bool WriteFile(const PixelMap& map, const std::string& path);
    /// A byte channel as the shortest decimal that reads back to the same byte: "0", "1", "0.5019608".
    [[nodiscard]] static std::string FormatChannel(std::uint8_t value);
};

} // namespace tools
