#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct SdlDevice;

/// The drawing shared by the SDL backends: triangles through `SDL_RenderGeometryRaw`, textures uploaded
/// once per version, read-back through `SDL_RenderReadPixels`.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    [[nodiscard]] PixelSize OutputSize() const override;
    void Clear(Color color) override;
    void DrawTriangles(const TexturePtr& texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void Present() override;
    bool ReadPixels(RectInt source, Texture2D& into, int x, int y) override;
    [[nodiscard]] std::uint64_t TextureUploadCount() const override;
    void ReleaseUnusedTextures() override;

    /// Name of the SDL renderer in use ("software", "opengl"…).
    [[nodiscard]] const char* DriverName() const;
    /// Stretched copies kept for SDL's software renderer (always 0 on another renderer).
    [[nodiscard]] std::size_t StretchedCopyCount() const;

protected:
    /// Takes a device whose renderer is made (its texture cache is added here).
    explicit SdlRenderer(std::unique_ptr<SdlDevice> device);
    [[nodiscard]] SdlDevice& device() const { return *_device; }

private:
    struct Rectangle;

    /// Hands triangles to SDL as they are.
    void SendGeometry(SDL_Texture* copy, std::span<const RenderVertex> vertices,
                      std::span<const int> indices);
    /// The software renderer's way: rectangles SDL would stretch through a scratch surface are drawn from
    /// kept stretched copies, everything else goes to SDL as it is.
    void DrawStretchingAhead(const TexturePtr& texture, SDL_Texture* copy,
                             std::span<const RenderVertex> vertices, std::span<const int> indices);
    /// The kept copy a rectangle is drawn from, or null when SDL draws it without a scratch surface.
    [[nodiscard]] SDL_Texture* StretchedCopyFor(const TexturePtr& texture, const RenderVertex& topLeft,
                                                const RenderVertex& bottomRight);

    std::unique_ptr<SdlDevice> _device;
    std::vector<Color32> _readBuffer;
    std::vector<int> _indexScratch; // a run's indices from its first vertex
    bool _drawnSinceRelease = false;
};

} // namespace eng
