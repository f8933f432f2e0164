/*
 * Computes outlines as lists of points, sampled from circles and curves, in a form
 * Painter::FillPolygon can fill; it joins the last point back to the first. Angles are in degrees,
 * counter-clockwise from +x. Nothing is kept between calls, and Leaf and EllipseArc build their
 * points unturned before passing them through Rotated.
 */
#include "ui/art/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

using eng::Vector2;

namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

} // namespace

Vector2 Shapes::OnCircle(Vector2 centre, float radius, float degrees) {
    return {centre.x + std::cos(degrees * DEGREES) * radius, centre.y + std::sin(degrees * DEGREES) * radius};
}

// Tips and notches alternate, the first tip at `rotation`. Five points give a step of 36 degrees
// and ten corners, with tips 72 degrees apart.
std::vector<Vector2> Shapes::Star(Vector2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vector2> out;
    const float step = 180.0f / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        out.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, rotation + step * static_cast<float>(i)));
    }
    return out;
}

// The first corner lies at `rotation`, so four corners turned by 45 give a square with level
// sides.
std::vector<Vector2> Shapes::Regular(Vector2 centre, float radius, int corners, float rotation) {
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        out.push_back(OnCircle(centre, radius, rotation + 360.0f * static_cast<float>(i) / corners));
    }
    return out;
}

std::vector<Vector2> Shapes::Heart(Vector2 centre, float width, int steps) {
    // The classic heart curve; its box is 32 × 28.9 around (0, -2.54) in curve units.
    const float scale = width / 32.0f;
    std::vector<Vector2> out;
    for (int i = 0; i < steps; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The shift puts the box's middle on `centre`: the lower tip at y = -17 lands at -14.46,
        // half the height of 28.9.
        out.push_back({centre.x + x * scale, centre.y + (y + 2.54f) * scale});
    }
    return out;
}

std::vector<Vector2> Shapes::Leaf(Vector2 centre, float length, float width, float angle) {
    constexpr int STEPS = 24;
    std::vector<Vector2> out;
    for (int i = 0; i < STEPS; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / STEPS;
        // The power is taken of the sine's size and the sign put back after, because a negative
        // base with a fractional exponent gives NaN. A sine of 0.5 becomes about 0.33.
        const float s = std::sin(t);
        // Raising the sine sharpens both ends into points.
        const float y = std::copysign(std::pow(std::abs(s), 1.6f), s);
        out.push_back({centre.x + std::cos(t) * length * 0.5f, centre.y + y * width * 0.5f});
    }
    return Rotated(std::move(out), centre, angle);
}

std::vector<Vector2> Shapes::Crescent(Vector2 c1, float r1, Vector2 c2, float r2) {
    const Vector2 axis = c2 - c1;
    const float d = axis.Length();
    // The outline needs two crossing points. Circles that share a centre, lie apart, merely touch
    // or sit one inside the other give an empty list.
    if (d <= 0.0f || d >= r1 + r2 || d <= std::abs(r1 - r2)) {
        return {};
    }
    // Distance from c1 along the axis to the line through both crossings. With both radii 5 and
    // centres 6 apart it is 3, so alpha and beta are each about 53 degrees.
    const float along = (r1 * r1 - r2 * r2 + d * d) / (2.0f * d);
    const float toward = std::atan2(axis.y, axis.x) / DEGREES;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float alpha = std::acos(std::clamp(along / r1, -1.0f, 1.0f)) / DEGREES;
    const float beta = std::acos(std::clamp((d - along) / r2, -1.0f, 1.0f)) / DEGREES;
    constexpr int STEPS = 32;
    std::vector<Vector2> out;
    // The outer edge goes the long way round the first circle, away from the second.
    for (int i = 0; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        out.push_back(OnCircle(c1, r1, toward + alpha + t * (360.0f - 2.0f * alpha)));
    }
    // The inner edge comes back along the part of the second circle that lies inside the first.
    for (int i = 1; i < STEPS; ++i) {
        // Starts where the outer edge ended. The crossings are already in the list, so this loop
        // leaves out both ends.
        const float t = static_cast<float>(i) / STEPS;
        out.push_back(OnCircle(c2, r2, toward + 180.0f + beta - t * 2.0f * beta));
    }
    return out;
}

std::vector<Vector2> Shapes::Wavy(Vector2 centre, float radius, float amplitude, int waves) {
    // Eight samples per wave keep the bumps round, with at least 24 for the circle itself; five
    // waves take 40.
    const int steps = std::max(waves * 8, 24);
    std::vector<Vector2> out;
    for (int i = 0; i < steps; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(
            OnCircle(centre, radius + amplitude * std::cos(a * DEGREES * static_cast<float>(waves)), a));
    }
    return out;
}

std::vector<Vector2> Shapes::EllipseArc(Vector2 centre, Vector2 radii, float from, float to, float rotation,
                                        int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        // The angle is the ellipse's parameter, not the direction seen from the centre: with radii
        // (4, 2), 45 degrees gives (2.83, 1.41), which lies at about 27. `steps` must be at least
        // 1, and both ends are included.
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * DEGREES;
        out.push_back({centre.x + std::cos(a) * radii.x, centre.y + std::sin(a) * radii.y});
    }
    return Rotated(std::move(out), centre, rotation);
}

std::vector<Vector2> Shapes::Rotated(std::vector<Vector2> points, Vector2 pivot, float degrees) {
    const float c = std::cos(degrees * DEGREES);
    const float s = std::sin(degrees * DEGREES);
    for (Vector2& p : points) {
        // The offset is taken before p is overwritten, as both new coordinates need the old x and
        // y.
        const Vector2 q = p - pivot;
        p = {pivot.x + q.x * c - q.y * s, pivot.y + q.x * s + q.y * c};
    }
    return points;
}

} // namespace art
