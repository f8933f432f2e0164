#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

namespace eng {

/// Draws a sprite on a world object at its transform, sized by the sprite's pixels per unit.
/// Within a camera, world objects draw by sorting order, then by z (larger z further back), then in
/// hierarchy order.
class SpriteRenderer : public Behaviour {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

} // namespace eng
