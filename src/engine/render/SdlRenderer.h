#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

struct SDL_Renderer;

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

protected:
    /// Takes a device whose renderer is made (its texture cache is added here).
    explicit SdlRenderer(std::unique_ptr<SdlDevice> device);
    [[nodiscard]] SdlDevice& device() const { return *_device; }

private:
    std::unique_ptr<SdlDevice> _device;
    std::vector<Color32> _readBuffer;
};

} // namespace eng
