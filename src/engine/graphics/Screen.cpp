/*
 * Holds the surface size and derives the scale and both coordinate mappings from it on each call,
 * so a resize needs no other update.
 */
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace eng {

namespace {
int g_width = static_cast<int>(Screen::kDesignWidth);
int g_height = static_cast<int>(Screen::kDesignHeight);
} // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    // At least 1, so the scale stays above zero and ScreenToCanvas can divide by it.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

float Screen::CanvasScale() {
    // The smaller ratio fits both axes: 1440 x 1920 gives min(2, 1.5) = 1.5.
    return std::min(static_cast<float>(g_width) / kDesignWidth, static_cast<float>(g_height) / kDesignHeight);
}

Vector2 Screen::ScreenToCanvas(Vector2 screen) {
    const Vector2 centre{g_width * 0.5f, g_height * 0.5f};
    return (screen - centre) / CanvasScale();
}

Vector2 Screen::CanvasToScreen(Vector2 canvas) {
    const Vector2 centre{g_width * 0.5f, g_height * 0.5f};
    return canvas * CanvasScale() + centre;
}

} // namespace eng
