#pragma once

#include "engine/core/Vector2.h"

namespace eng {

/// The drawing surface in pixels, and the fixed 720 × 1280 design space of the interface. Screen
/// coordinates have their origin at the lower-left corner, y up. The interface is scaled uniformly to
/// fit the whole design space on the screen, centred (bars where the aspect differs).
class Screen {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    /// Set by the window or offscreen backend when the surface changes size.
    static void SetSize(int width, int height);

    /// Screen pixels per design unit of the interface.
    [[nodiscard]] static float CanvasScale();
    /// Screen pixel position to interface (design) coordinates, origin at the centre, and back.
    [[nodiscard]] static Vector2 ScreenToCanvas(Vector2 screen);
    [[nodiscard]] static Vector2 CanvasToScreen(Vector2 canvas);
};

} // namespace eng
