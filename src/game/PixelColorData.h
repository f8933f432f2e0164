#pragma once

#include "engine/core/Color.h"

#include <vector>

/// The colours of one level's picture: `w` × `h` cells, row by row from the bottom row, left to right.
struct PixelColorData {
    int w = 0;
    int h = 0;
    std::vector<eng::Color> colors;

    /// The one rule for which cells are pixels, shared by the model and the picture's textures so that
    /// pixel numbers always agree: the alpha rounds (halves to even) to 1 or more.
    [[nodiscard]] static bool IsOpaque(eng::Color color_);

    [[nodiscard]] bool IsEmpty() const { return w <= 0 || h <= 0; }
    /// The colour of column x, row y (y = 0 is the bottom row).
    [[nodiscard]] eng::Color At(int x_, int y_) const {
        return colors[static_cast<std::size_t>(y_ * w + x_)];
    }
    /// The longer side in cells, chosen as the picture model does (by integer ratio).
    [[nodiscard]] int LongerSide() const;
};
