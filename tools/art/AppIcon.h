#pragma once

#include "engine/graphics/Texture2D.h"

#include <array>

namespace art {

/// The program's icon for desktops and stores: a pixel heart on a rounded sky tile, its last pixel
/// dropping into place, drawn in the kit's sticker style at any size.
class AppIcon {
public:
    /// The sizes a desktop icon theme is given, in pixels.
    static constexpr std::array<int, 8> SIZES{16, 24, 32, 48, 64, 128, 256, 512};

    /// The icon drawn at `size` × `size` pixels (transparent outside the tile); null (logged) below 16.
    [[nodiscard]] static eng::TexturePtr Render(int size);
};

} // namespace art
