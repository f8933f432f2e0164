/*
 * Provides a small value type for 2-D arithmetic, usable in constant expressions except for
 * Length. Operators return new values, and the compound forms are built on them, so each rule is
 * written once.
 */
#pragma once

#include <cmath>

namespace eng {

/// A 2-D vector in design units (one unit = one design pixel), y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares the components exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

} // namespace eng
