#pragma once

#include "frame/ObjectTemplate.h"

/// One falling pixel: a coloured square with the kit's ink outline, the bomb, and the trigger box.
class ShowerGamePixelView {
public:
    /// Side of a pixel square, design units.
    static constexpr float SIZE = 40.0f;

    [[nodiscard]] static ObjectTemplate Template();
};
