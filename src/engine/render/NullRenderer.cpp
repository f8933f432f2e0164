/*
 * Reports the current Screen size as its surface and fills pixels read from inside it with opaque
 * black.
 */
#include "engine/render/NullRenderer.h"

#include "engine/graphics/Screen.h"

namespace eng {

PixelSize NullRenderer::OutputSize() const {
    return {Screen::width(), Screen::height()};
}

bool NullRenderer::ReadPixels(RectInt source, Texture2D& into, int x, int y) {
    const PixelSize output = OutputSize();
    for (int row = 0; row < source.height; ++row) {
        for (int col = 0; col < source.width; ++col) {
            const int px = source.x + col;
            const int py = source.y + source.height - 1 - row;
            // Pixels outside the surface are left as they were in the target, and the call still
            // returns true.
            if (px >= 0 && py >= 0 && px < output.width && py < output.height) {
                into.SetPixel32(x + col, y + row, {0, 0, 0, 255});
            }
        }
    }
    return true;
}

} // namespace eng
