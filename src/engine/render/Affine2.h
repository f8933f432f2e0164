#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

#include <cmath>
#include <numbers>

namespace eng {

/// A 2-D affine map p → (a·x + c·y + tx, b·x + d·y + ty): an object's local space to the drawing surface
/// in one step, so each vertex costs one multiply instead of a walk up the hierarchy.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// This map followed by `outer`.
    [[nodiscard]] constexpr Affine2 Then(const Affine2& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    /// Scales each axis, then moves.
    [[nodiscard]] static constexpr Affine2 ScaleThenMove(float sx, float sy, float x, float y) {
        return {sx, 0.0f, 0.0f, sy, x, y};
    }
    /// Local space of a transform to world space (scale, then rotation, then position, up the parents),
    /// the same map as `Transform::TransformPoint`.
    [[nodiscard]] static Affine2 LocalToWorld(const Transform& transform) {
        Affine2 map;
        for (const Transform* t = &transform; t; t = t->parent()) {
            const float radians = t->localRotation() * std::numbers::pi_v<float> / 180.0f;
            const float cosine = t->localRotation() == 0.0f ? 1.0f : std::cos(radians);
            const float sine = t->localRotation() == 0.0f ? 0.0f : std::sin(radians);
            const Vector3 scale = t->localScale();
            const Vector3 position = t->localPosition();
            map = map.Then({cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x,
                            position.y});
        }
        return map;
    }
    /// True when axes stay axes (no rotation or shear).
    [[nodiscard]] constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

} // namespace eng
