#pragma once

#include "engine/core/Color.h"

#include <array>

namespace art {

/// The look of the interface in one place: palette, type sizes, corner radii, spacing and control sizes.
/// Sizes are design units (one unit is one pixel of the 720 × 1280 portrait screen).
struct Theme {
    // Palette: warm cream panels on a sky background, saturated candy buttons, one plum ink for outlines.
    static constexpr eng::Color BACKGROUND_TOP = eng::Color::FromHex(0x8FD0FF);
    static constexpr eng::Color BACKGROUND_BOTTOM = eng::Color::FromHex(0xD6F0FF);
    static constexpr eng::Color PANEL = eng::Color::FromHex(0xFFF7EA);
    static constexpr eng::Color PANEL_INSET = eng::Color::FromHex(0xF6E6CC);
    static constexpr eng::Color PANEL_BORDER = eng::Color::FromHex(0xDDA96E);
    static constexpr eng::Color PRIMARY = eng::Color::FromHex(0xFFA62E);
    static constexpr eng::Color SECONDARY = eng::Color::FromHex(0x4CA7F6);
    static constexpr eng::Color POSITIVE = eng::Color::FromHex(0x5CC85A);
    static constexpr eng::Color WARNING = eng::Color::FromHex(0xF2596A);
    static constexpr eng::Color DISABLED = eng::Color::FromHex(0xBDB5AD);
    static constexpr eng::Color COIN = eng::Color::FromHex(0xFFCB3D);
    static constexpr eng::Color COIN_DARK = eng::Color::FromHex(0xE8962A);
    static constexpr eng::Color HEART = eng::Color::FromHex(0xFF4F6E);
    static constexpr eng::Color STAR = eng::Color::FromHex(0xFFD43F);
    static constexpr eng::Color ACCENT = eng::Color::FromHex(0x9B6BF2);
    static constexpr eng::Color TEXT_DARK = eng::Color::FromHex(0x5B3F2E);
    static constexpr eng::Color TEXT_LIGHT = eng::Color::FromHex(0xFFFFFF);
    static constexpr eng::Color INK = eng::Color::FromHex(0x4A3558);
    static constexpr eng::Color SHADOW = eng::Color::FromHex(0x3A2850, 0.30f);
    static constexpr eng::Color DIM = eng::Color::FromHex(0x1E1430, 0.62f);

    /// The plain colours of the tile game's four column buttons, left to right.
    static constexpr std::array<eng::Color, 4> COLUMN = {
        eng::Color::FromHex(0xFF6B6B), eng::Color::FromHex(0xFFC93C), eng::Color::FromHex(0x5CC85A),
        eng::Color::FromHex(0x4CA7F6)};

    // Type sizes (pixel height of the font).
    static constexpr int FONT_TITLE = 64;
    static constexpr int FONT_HEADING = 44;
    static constexpr int FONT_BODY = 32;
    static constexpr int FONT_SMALL = 24;
    static constexpr int FONT_BUTTON = 38;

    // Corner radii.
    static constexpr int RADIUS_PANEL = 32;
    static constexpr int RADIUS_BUTTON = 26;
    static constexpr int RADIUS_SMALL = 14;

    // Spacing steps.
    static constexpr int SPACE_XS = 8;
    static constexpr int SPACE_S = 16;
    static constexpr int SPACE_M = 24;
    static constexpr int SPACE_L = 40;

    // Controls.
    static constexpr int BUTTON_HEIGHT = 96;
    static constexpr int BUTTON_HEIGHT_SMALL = 72;
    static constexpr int BUTTON_LIP = 8;
    static constexpr int ROUND_BUTTON = 104;
    static constexpr int COLUMN_BUTTON = 168;
    static constexpr int TILE = 168;
    static constexpr int PROGRESS_HEIGHT = 40;
    static constexpr int BORDER = 4;
    static constexpr int ICON = 128;

    // Drop shadow under raised things.
    static constexpr float SHADOW_OFFSET = 6.0f;
    static constexpr float SHADOW_SOFTNESS = 10.0f;

    /// The colour moved towards white by t (0..1).
    [[nodiscard]] static constexpr eng::Color Lighter(eng::Color c, float t) {
        return eng::Color::Lerp(c, eng::Color(1, 1, 1, c.a), t);
    }
    /// The colour moved towards a deep plum by t (0..1); shades keep some warmth instead of going grey.
    [[nodiscard]] static constexpr eng::Color Darker(eng::Color c, float t) {
        return eng::Color::Lerp(c, eng::Color::FromHex(0x2A1638, c.a), t);
    }
};

} // namespace art
