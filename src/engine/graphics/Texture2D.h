#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

/// How a texture is sampled when drawn larger or smaller than its cells.
enum class FilterMode { Point, Bilinear };

/// A CPU-side RGBA texture. Cell (0, 0) is the lower-left corner (y up). Writes change the CPU copy only;
/// `Apply` marks the texture changed so a renderer uploads it once. Shared through `TexturePtr`.
class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }

    /// Out-of-range cells are ignored on write and read as clear.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    [[nodiscard]] Color GetPixel(int x, int y) const;
    [[nodiscard]] Color32 GetPixel32(int x, int y) const;
    /// Fills every cell.
    void Fill(Color32 color);
    /// Raw cells, bottom row first; writing through it needs an `Apply` like any other write.
    [[nodiscard]] std::vector<Color32>& Pixels() { return _pixels; }
    [[nodiscard]] const std::vector<Color32>& Pixels() const { return _pixels; }

    /// Publishes the CPU writes: the version grows, and renderers re-upload when it differs from theirs.
    void Apply() { ++_version; }
    [[nodiscard]] std::uint64_t Version() const { return _version; }

    FilterMode filterMode = FilterMode::Point;

private:
    int _width;
    int _height;
    std::vector<Color32> _pixels;
    std::uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

} // namespace eng
