#pragma once

#include "engine/graphics/Sprite.h"

/// The bonus stage's own pictures in the kit's sticker style, drawn once on first use and shared: the
/// bomb, the catcher's tray and the stage's backdrop. Main thread only.
class ShowerArt {
public:
    /// The stage's 720 × 1280 backdrop: the kit's sky with soft clouds.
    [[nodiscard]] static eng::SpritePtr Backdrop();
    [[nodiscard]] static eng::SpritePtr Bomb();
    [[nodiscard]] static eng::SpritePtr Catcher();
};
