#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "frame/TransformBehaviour.h"

#include <array>

namespace eng {
class Image;
}

/// One falling tile of the tile game: a pixel of the group in its colour, standing in one of four columns.
class InGamePixel : public TransformBehaviour {
public:
    /// Horizontal position of each column in the tile holder.
    static constexpr std::array<float, 4> _arrPosition{-270.0f, -90.0f, 90.0f, 270.0f};

    eng::Ref<eng::Image> image;

    /// Carries pixel `nIndex_` in its colour, in column `nTypeIndex_` at height `nY_`.
    void SetData(int nIndex_, eng::Color color_, int nTypeIndex_, float nY_);
    /// One step down over `nSeconds_`.
    void MoveDown(float nStep_, float nSeconds_);

    [[nodiscard]] int typeIndex() const { return _nTypeIndex; }
    [[nodiscard]] int index() const { return _nIndex; }
    [[nodiscard]] float targetY() const { return _nY; }

private:
    int _nIndex = 0;
    int _nTypeIndex = 0;
    float _nY = 0.0f;
};
