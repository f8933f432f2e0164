#pragma once

#include "content/LevelColorData.h"
#include "engine/core/Color.h"
#include "engine/graphics/Texture2D.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A level picture as a grid of RGBA cells, bottom row first (y up) like textures and level colour texts.
/// Every cell is either opaque (alpha 255) or fully clear (all channels 0).
class PixelMap {
public:
    /// Longest side a level picture may have, in cells.
    static constexpr int kMaxSide = LevelColorData::MAX_SIDE;

    /// Parses a text pixel map (format in assets/pictures/README.md); `source` names it in errors.
    /// Empty on bad data, logged as "source:line: reason".
    [[nodiscard]] static std::optional<PixelMap> Parse(std::string_view text, const std::string& source);
    /// Takes the cells of a decoded image; empty when it breaks a picture rule (logged with `source`).
    [[nodiscard]] static std::optional<PixelMap> FromTexture(const eng::Texture2D& texture,
                                                             const std::string& source);
    /// Reads a text map, or a PNG when the path ends in ".png"; empty on failure (logged with the path).
    [[nodiscard]] static std::optional<PixelMap> Load(const std::string& path);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    /// The first comment of a text map; empty for images.
    [[nodiscard]] const std::string& Title() const { return _title; }
    /// Cell at column x, row y counted from the bottom.
    [[nodiscard]] eng::Color32 At(int x, int y) const { return _cells[static_cast<size_t>(y) * _width + x]; }
    /// Every cell, bottom row first, left to right.
    [[nodiscard]] const std::vector<eng::Color32>& Cells() const { return _cells; }
    [[nodiscard]] int OpaqueCount() const;
    /// Number of different opaque colours the picture uses.
    [[nodiscard]] int ColorCount() const;
    /// The cells as the level colour data the bundles carry.
    [[nodiscard]] LevelColorData ToColorData() const;
    /// The finished picture: one texel per cell, transparent where a cell is clear.
    [[nodiscard]] eng::TexturePtr ToTexture() const;

private:
    PixelMap(int width, int height, std::vector<eng::Color32> cells, std::string title);
    // Checks the rules every picture keeps whatever its source; logs the first one broken.
    [[nodiscard]] static std::optional<PixelMap> Checked(PixelMap map, const std::string& source);

    int _width;
    int _height;
    std::vector<eng::Color32> _cells;
    std::string _title;
};

} // namespace tools
