#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

#include <functional>
#include <span>

namespace art {

/// What covered cells are painted with: one colour, or a vertical gradient between two heights (in the
/// painter's units; outside them the end colours hold).
struct Paint {
    eng::Color bottom;
    eng::Color top;
    float yBottom = 0.0f;
    float yTop = 0.0f;

    [[nodiscard]] static Paint Solid(eng::Color c) { return {c, c, 0.0f, 0.0f}; }
    [[nodiscard]] static Paint Vertical(eng::Color bottom, float yBottom, eng::Color top, float yTop) {
        return {bottom, top, yBottom, yTop};
    }
    /// The kit's usual shading of a base colour: lighter at the top, a touch deeper at the bottom.
    [[nodiscard]] static Paint Shaded(eng::Color base, float yBottom, float yTop);
    [[nodiscard]] eng::Color At(float y) const;
};

/// Anti-aliased rasterising onto a texture. Shapes are given in the painter's units, which map to texture
/// cells through an origin and a scale (default: one unit per cell, y up like the texture). Every fill
/// takes `grow` (units the outline is pushed outwards, for ink rims and shadows) and `softness` (the
/// width in units over which the edge fades; one cell gives a crisp anti-aliased edge).
class Painter {
public:
    /// How painted coverage meets what is already there.
    enum class E_Blend {
        Over,  ///< ordinary straight-alpha "over"
        Erase, ///< coverage removes alpha (punches holes)
        Max,   ///< keeps the larger alpha; overlapping parts of one shadow do not darken each other
    };

    /// Paints onto the texture; the texture must outlive the painter.
    explicit Painter(eng::Texture2D& target);

    /// A new clear texture (bilinear, applied) of the size in cells with the drawing done on it, its units
    /// scaled by `scale` cells each.
    [[nodiscard]] static eng::TexturePtr Bake(int width, int height, float scale,
                                              const std::function<void(Painter&)>& draw);

    /// Units → cells: cell = origin + unit × scale.
    void SetTransform(eng::Vector2 origin, float scale);
    void SetBlend(E_Blend blend) { _blend = blend; }
    /// The least edge width of every fill in units (0: crisp); raised to draw a shape as a soft shadow.
    void SetSoftness(float units) { _softness = units; }
    [[nodiscard]] float Softness() const { return _softness; }
    [[nodiscard]] eng::Texture2D& Target() { return _target; }
    [[nodiscard]] eng::Vector2 Origin() const { return _origin; }
    [[nodiscard]] float Scale() const { return _scale; }
    [[nodiscard]] E_Blend Blending() const { return _blend; }

    void FillRect(eng::Rect rect, const Paint& paint);
    void FillRoundedRect(eng::Rect rect, float radius, const Paint& paint, float grow = 0.0f,
                         float softness = 0.0f);
    /// A rim of the given thickness centred on the rounded rectangle's edge.
    void StrokeRoundedRect(eng::Rect rect, float radius, float thickness, const Paint& paint);
    void FillCircle(eng::Vector2 centre, float radius, const Paint& paint, float grow = 0.0f,
                    float softness = 0.0f);
    /// A ring centred on the circle of the given radius.
    void Ring(eng::Vector2 centre, float radius, float thickness, const Paint& paint, float grow = 0.0f);
    void FillEllipse(eng::Vector2 centre, eng::Vector2 radii, const Paint& paint, float grow = 0.0f);
    void StrokeEllipse(eng::Vector2 centre, eng::Vector2 radii, float thickness, const Paint& paint);
    /// A segment with round caps.
    void Line(eng::Vector2 a, eng::Vector2 b, float thickness, const Paint& paint, float grow = 0.0f);
    /// An arc with round caps from angle `from` to `to` (degrees, counter-clockwise, 0 = +x).
    void Arc(eng::Vector2 centre, float radius, float thickness, float from, float to, const Paint& paint,
             float grow = 0.0f);
    /// Any simple polygon (either winding).
    void FillPolygon(std::span<const eng::Vector2> points, const Paint& paint, float grow = 0.0f,
                     float softness = 0.0f);
    /// Draws a sprite into the rectangle, stretching a nine-sliced sprite by its border (corners keep
    /// their size in units) and others as a whole, bilinear, multiplied by the tint.
    void DrawSprite(const eng::Sprite& sprite, eng::Rect rect, eng::Color tint = eng::Color::White());

private:
    template <class Distance>
    void Cover(eng::Rect bounds, const Distance& distance, const Paint& paint, float grow, float softness);
    void Blend(int x, int y, eng::Color color, float coverage);

    eng::Texture2D& _target;
    eng::Vector2 _origin;
    float _scale = 1.0f;
    E_Blend _blend = E_Blend::Over;
    float _softness = 0.0f;
};

} // namespace art
