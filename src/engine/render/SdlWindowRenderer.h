#pragma once

#include "engine/render/SdlHandles.h"
#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

/// A desktop window drawn by SDL's accelerated renderer, or its software renderer when no accelerated
/// one opens. Its output size follows the window when the user resizes it; with a drawing resolution
/// set, frames are drawn into a texture of that size and shown stretched over the whole window.
class SdlWindowRenderer final : public SdlRenderer {
public:
    struct Options {
        std::string title = "Glintra";
        int width = 450;
        int height = 800;
        bool resizable = true;
    };

    /// Opens the window; null (logged) when there is no display (SDL falling back to its offscreen or
    /// dummy video driver by itself counts as none) or SDL fails.
    [[nodiscard]] static std::unique_ptr<SdlWindowRenderer> Create(const Options& options);

    [[nodiscard]] PixelSize WindowSize() const override;
    /// The drawing resolution when one is set, else the window's pixels.
    [[nodiscard]] PixelSize OutputSize() const override;
    /// The window's pixels (its backing buffer).
    [[nodiscard]] PixelSize NativeSize() const override;
    void SetResolution(PixelSize size) override;
    void Present() override;
    bool SetFullScreen(bool on) override;
    [[nodiscard]] bool IsFullScreen() const override;
    /// A drawing resolution's texture keeps the frame; the window's back buffer need not.
    [[nodiscard]] bool KeepsFrameAfterPresent() const override { return _target != nullptr; }
    /// SDL's id of the window (events name it).
    [[nodiscard]] std::uint32_t WindowId() const;

private:
    using SdlRenderer::SdlRenderer;

    /// Where frames are drawn while a drawing resolution is set; freed before the renderer.
    SdlTexturePtr _target;
    PixelSize _targetSize;
};

} // namespace eng
