#pragma once

#include "frame/ObjectTemplate.h"

/// Builds the effects' templates in the interface kit's look.
class EffectView {
public:
    /// A glowing square with a trail in the tile's colour.
    [[nodiscard]] static ObjectTemplate CollectLine();
    /// A coin, a coin with the advertisement badge, or a heart, and the landing ring.
    [[nodiscard]] static ObjectTemplate TakeGoods();
    /// A burst of sparks in the skin's colour.
    [[nodiscard]] static ObjectTemplate ButtonSkin();
    /// Square pieces falling apart.
    [[nodiscard]] static ObjectTemplate PixelPiece();
    /// "+1" or "−1" coin rising and fading.
    [[nodiscard]] static ObjectTemplate TakeShower();
};
