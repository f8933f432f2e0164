#pragma once

#include "frame/ObjectTemplate.h"

/// Builds a pixel: one tintable square of one picture unit (10 × 10) that the model scales.
class PixelView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
