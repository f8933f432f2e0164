#pragma once

#include "tools/content/PixelMap.h"

#include "engine/graphics/Texture2D.h"

#include <vector>

namespace tools {

/// A picture with the level it belongs to.
struct LevelPicture {
    int level = 0;
    PixelMap map;
};

/// All level pictures on one image for a person to look at: a grid of equal boxes, each picture scaled up
/// by a whole factor to fit its box over a checker (so clear cells show), the level number underneath.
class ContactSheet {
public:
    /// `columns` boxes a row, each `box` texels square.
    explicit ContactSheet(int columns = 10, int box = 192);

    /// The sheet; empty texture (0 x 0) when there are no pictures.
    [[nodiscard]] eng::TexturePtr Render(const std::vector<LevelPicture>& pictures) const;

    /// Whole factor by which a picture fills the box, at least 1.
    [[nodiscard]] int ScaleOf(const PixelMap& map) const;
    /// Top-left texel of a picture's box on the sheet, counted from the top (image order).
    [[nodiscard]] int BoxLeft(int index) const;
    [[nodiscard]] int BoxTop(int index) const;

private:
    void DrawPicture(eng::Texture2D& sheet, int index, const PixelMap& map) const;
    void DrawNumber(eng::Texture2D& sheet, int left, int top, int number) const;

    int _columns;
    int _box;
};

} // namespace tools
