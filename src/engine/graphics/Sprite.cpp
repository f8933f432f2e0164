/*
 * Builds sprites over a texture rectangle and converts its cells to design units.
 */
#include "engine/graphics/Sprite.h"

#include <utility>

namespace eng {

// A zero or negative `pixelsPerUnit` becomes 1, so Size can divide by it.
Sprite::Sprite(TexturePtr texture, RectInt rect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f), _border(border) {}

SpritePtr Sprite::Create(TexturePtr texture, Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    // Measured before the texture is moved away below; a null texture gives a 0 x 0 rectangle.
    RectInt rect{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Vector2 Sprite::Size() const {
    return {static_cast<float>(_rect.width) / _pixelsPerUnit,
            static_cast<float>(_rect.height) / _pixelsPerUnit};
}

} // namespace eng
