/*
 * Holds colours as float channels for arithmetic and as byte channels for storage, and converts
 * between the two. Float arithmetic does not clamp; values are brought into range only on the way
 * to bytes.
 */
#pragma once

#include <cstdint>

namespace eng {

/// A colour with float channels from 0 to 1 (straight, not premultiplied alpha).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    [[nodiscard]] constexpr Color WithAlpha(float a_) const { return {r, g, b, a_}; }
    // `t` is not clamped: a channel going from 0.2 to 0.6 gives 0.4 at t = 0.5 and runs on to 0.8
    // at t = 1.5.
    [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From 0xRRGGBB and an optional alpha.
    [[nodiscard]] static constexpr Color FromHex(std::uint32_t rgb, float a_ = 1.0f) {
        // 0xFF8000 splits into 255, 128 and 0, giving about (1, 0.502, 0). Bits above the lowest
        // 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a_};
    }
    [[nodiscard]] static constexpr Color White() { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color Black() { return {0, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// A colour with byte channels, as stored in textures.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
    [[nodiscard]] static constexpr Color32 From(Color c) {
        auto to8 = [](float v) {
            v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128, and 1 becomes
            // 255.5, cut to 255.
            return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
    [[nodiscard]] constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace eng
