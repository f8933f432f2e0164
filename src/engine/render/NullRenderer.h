#pragma once

#include "engine/render/Renderer.h"

namespace eng {

/// A renderer that draws nothing, for logic tests: its surface is the current `Screen` size and reads
/// back as opaque black, like a screen nothing was drawn on.
class NullRenderer final : public Renderer {
public:
    [[nodiscard]] PixelSize OutputSize() const override;
    void Clear(Color /*color*/) override {}
    void DrawTriangles(const TexturePtr& /*texture*/, std::span<const RenderVertex> /*vertices*/,
                       std::span<const int> /*indices*/) override {}
    void Present() override {}
    bool ReadPixels(RectInt source, Texture2D& into, int x, int y) override;
    [[nodiscard]] std::uint64_t TextureUploadCount() const override { return 0; }
};

} // namespace eng
