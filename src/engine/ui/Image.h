#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// An interface picture: a sprite (or plain colour without one) stretched over the object's rectangle,
/// nine-sliced, or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where filling starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom,
    /// 1 right, 2 top, 3 left.
    using FillOrigin = int;

    [[nodiscard]] const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    /// Sizes the rectangle to the sprite's size in design units.
    void SetNativeSize();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    /// Share of the picture shown when filled, 0..1.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Keeps the sprite's aspect inside the rectangle (letterboxed) instead of stretching.
    bool preserveAspect = false;

private:
    SpritePtr _sprite;
};

} // namespace eng
