/*
 * Extends the 2-D arithmetic with a z component and converts to and from Vector2. The operators
 * treat z like x and y, so code that wants only the plane has to go through xy().
 */
#pragma once

#include "engine/core/Vector2.h"

#include <cmath>

namespace eng {

/// A 3-D vector: x and y in design units, z for depth ordering of world objects.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vector2 be passed where a Vector3 is expected; z becomes 0, so any earlier depth is
    // not carried over.
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y) {} // NOLINT: implicit like the 2-D to 3-D promotion games expect

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // As in 2-D, t outside 0..1 extrapolates.
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // The neutral value for Scale, and so the starting point when scales are multiplied up the
    // parents.
    [[nodiscard]] static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    // Depth counts too: (0, 0, 0) to (3, 0, 4) is 5.
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

} // namespace eng
