/*
 * Decides which cells count as pixels and which side is longer.
 */
#include "game/PixelColorData.h"

#include <cmath>

bool PixelColorData::IsOpaque(eng::Color color_) {
    return std::nearbyint(color_.a) >= 1.0f;
}

int PixelColorData::LongerSide() const {
    if (IsEmpty()) {
        return 0;
    }
    // 5 × 4 compares 1 with 0 and takes w; 4 × 5 compares 0 with 1 and takes h.
    return w / h > h / w ? w : h;
}
