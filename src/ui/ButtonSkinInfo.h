#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

#include <array>
#include <vector>

/// One button skin as the game uses it: its price, the pictures laid on the tile game's four column
/// buttons, the tap sounds (a correct tap plays one at random, or the first when there are fewer than
/// two) and the colour of the tap particles.
struct ButtonSkinInfo {
    int coin = 0;
    /// The picture on each column's button, left to right; empty for the plain buttons.
    std::array<eng::SpritePtr, 4> spriteIcon;
    /// The column buttons' colours, left to right.
    std::array<eng::Color, 4> buttonColor;
    std::vector<eng::AudioClipPtr> audioClip;
    /// Colour of the tap particle effect.
    eng::Color material = eng::Color::White();
    /// The skin screen's cell picture.
    eng::SpritePtr spriteThumb;
};
