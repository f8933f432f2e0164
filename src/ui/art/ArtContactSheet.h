#pragma once

#include "engine/graphics/Texture2D.h"

namespace art {

/// One picture of the whole art kit for judging it by eye: the palette, panels, buttons, bars, tiles, the
/// loading picture and curtain, every icon at two sizes, and every button skin as its thumbnail and four
/// column buttons. Items keep a fixed order, so a thing is found by its place in the grid.
class ArtContactSheet {
public:
    /// Sheet width in cells; the height follows from the content.
    static constexpr int WIDTH = 1600;

    /// Draws the sheet (a new texture each call).
    [[nodiscard]] static eng::TexturePtr Build();
};

} // namespace art
