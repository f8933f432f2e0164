#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture2D.h"

#include <cstdint>
#include <span>

namespace eng {

/// Size of a drawing surface in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// One corner of a triangle handed to a renderer, in the surface's own terms: position in target pixels
/// (origin top left, y down); uv in 0..1 over the texture, v = 0 at its top row (the last cell row).
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

/// A drawing backend: triangles, optionally textured, blended over what is there (straight alpha).
/// The render system calls it; textures are CPU `Texture2D`s that the backend uploads when their
/// version changes.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size of the surface drawn on, in pixels.
    [[nodiscard]] virtual PixelSize OutputSize() const = 0;
    /// Size of the window in the units its pointer events use (the output size without a window).
    [[nodiscard]] virtual PixelSize WindowSize() const { return OutputSize(); }
    /// The surface's own size in pixels, whatever drawing resolution is set (a window's backing buffer).
    [[nodiscard]] virtual PixelSize NativeSize() const { return OutputSize(); }
    /// Draws at this resolution from now on, shown scaled over the whole native surface; the native
    /// size (or an empty size) draws at the native resolution again. A surface of fixed size (offscreen,
    /// null) ignores it.
    virtual void SetResolution(PixelSize /*size*/) {}
    /// Covers the whole display (a window without borders at the desktop's size) or goes back to the
    /// window; false when the surface cannot (offscreen, null) or the system refused.
    virtual bool SetFullScreen(bool /*on*/) { return false; }
    [[nodiscard]] virtual bool IsFullScreen() const { return false; }
    /// Fills the whole surface.
    virtual void Clear(Color color) = 0;
    /// Draws indexed triangles with a texture (null = plain vertex colours).
    virtual void DrawTriangles(const TexturePtr& texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) = 0;
    /// Shows what was drawn (a window swaps; an offscreen surface keeps it).
    virtual void Present() = 0;
    /// Whether the surface still holds the shown frame for `ReadPixels` after `Present` (an offscreen
    /// surface does; a window's back buffer need not).
    [[nodiscard]] virtual bool KeepsFrameAfterPresent() const { return true; }
    /// Copies a rectangle of the surface (target pixels, origin top left) into `into`, its lower-left
    /// pixel on cell (x, y). Cells the surface does not cover stay as they were. False (logged) when
    /// nothing could be read.
    virtual bool ReadPixels(RectInt source, Texture2D& into, int x, int y) = 0;
    /// Texture uploads so far (first uploads and re-uploads after `Apply`).
    [[nodiscard]] virtual std::uint64_t TextureUploadCount() const = 0;
    /// Frees uploaded copies of textures nobody holds any more.
    virtual void ReleaseUnusedTextures() {}
};

} // namespace eng
