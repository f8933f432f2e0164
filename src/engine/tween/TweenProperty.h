#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>

namespace eng {

/// What a tween writes, and so what its target is.
enum class TweenProperty : std::uint8_t {
    Position,         // Transform: world position
    LocalPosition,    // Transform: local position
    LocalPositionX,   // Transform: local x only
    LocalPositionY,   // Transform: local y only
    LocalScale,       // Transform: local scale
    GraphicColor,     // Graphic (Image, Text): colour
    GraphicAlpha,     // Graphic: alpha only
    SpriteColor,      // SpriteRenderer: colour
    SpriteAlpha,      // SpriteRenderer: alpha only
    CanvasGroupAlpha, // CanvasGroup: alpha
    Float,            // a float through a setter (no target unless one is set)
    Path,             // Transform: world position along a path
    LocalPath,        // Transform: local position along a path
};

/// A tween's start or end value: x, y, z of a vector; r, g, b, a of a colour (alphas live in [3]);
/// a float in [0].
using TweenValue = std::array<float, 4>;

/// A vector or a colour as a tween value, and back.
[[nodiscard]] constexpr TweenValue ToTweenValue(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
[[nodiscard]] constexpr TweenValue ToTweenValue(Color c) {
    return {c.r, c.g, c.b, c.a};
}
[[nodiscard]] constexpr Vector3 TweenValueToVector(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}
[[nodiscard]] constexpr Color TweenValueToColor(const TweenValue& v) {
    return {v[0], v[1], v[2], v[3]};
}

} // namespace eng
