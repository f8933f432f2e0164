/*
 * Stores cells in one row-major array with bounds-checked access; the Color methods convert and go
 * through the Color32 ones.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>

namespace eng {

// Negative sizes become 0. The cell count uses `_width` and `_height`, so both must stay declared
// before `_pixels`.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill) {}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32::From(color));
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // In a texture 10 wide, cell (3, 2) is index 2 * 10 + 3 = 23.
    _pixels[static_cast<size_t>(y) * _width + x] = color;
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Texture2D::Fill(Color32 color) {
    std::fill(_pixels.begin(), _pixels.end(), color);
}

} // namespace eng
