#pragma once

#include "frame/ObjectTemplate.h"

/// Builds a tile: the pixel's colour on the kit's bevelled tile, framed by a plum outline and a white
/// inner line, so a tile of any colour (white, black, the lanes' own) stands out.
class InGamePixelView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
