#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture2D.h"

#include <memory>
#include <string>

namespace eng {

/// Nine-slice border of a sprite in texture cells (left, bottom, right, top); zero means not sliced.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    [[nodiscard]] bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A rectangle of a texture drawn as one picture. The pivot is normalized (0.5, 0.5 = centre);
/// `pixelsPerUnit` texture cells make one design unit when drawn by a sprite renderer.
class Sprite {
public:
    Sprite(TexturePtr texture, RectInt rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.0f,
           SpriteBorder border = {});

    /// A sprite covering the whole texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(TexturePtr texture, Vector2 pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = 1.0f, SpriteBorder border = {});

    [[nodiscard]] const TexturePtr& Texture() const { return _texture; }
    [[nodiscard]] RectInt TextureRect() const { return _rect; }
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return _pixelsPerUnit; }
    [[nodiscard]] SpriteBorder Border() const { return _border; }
    /// Size in design units (cells divided by pixels per unit).
    [[nodiscard]] Vector2 Size() const;

    std::string name;

private:
    TexturePtr _texture;
    RectInt _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace eng
