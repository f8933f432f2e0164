#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace art {

/// The drawings of one look of the tile game's four column buttons. Its price and name are the skin
/// table's row of the same number.
struct SkinArt {
    /// Skin number; also its index in the catalog. 0 is the plain buttons.
    int id = 0;
    /// The picture laid on each column's button, left to right; empty for the plain buttons.
    std::array<eng::SpritePtr, 4> columnIcons;
    /// The colour of each column's button, left to right.
    std::array<eng::Color, 4> columnColors;
    /// Colour of the tap particles.
    eng::Color particleColor;
    /// The tap sounds ("Sounds/skin{N}_tap{K}.wav"); a correct tap plays one of them.
    std::vector<std::string> tapSounds;
    /// The skin screen's cell picture: the four buttons in a two-by-two block.
    eng::SpritePtr thumb;
};

} // namespace art
