#pragma once

#include "engine/core/Vector2.h"
#include "frame/ObjectTemplate.h"

/// Builds a pixel group: its thumbnail button (a 4 × 4 patch of cells in a sunken well, the count below,
/// the selection frame around it) and the holder of its pixels, both at the group's origin.
class PixelGroupView {
public:
    /// Side of one thumbnail cell and of the whole patch.
    static constexpr float CELL = 15.0f;
    static constexpr float THUMB_SIZE = 76.0f;

    [[nodiscard]] static ObjectTemplate Template();
    /// Where thumbnail cell i (rows from the top, left to right) sits in the thumbnail.
    [[nodiscard]] static eng::Vector2 CellOffset(int nIndex_);
};
