#pragma once

#include "engine/render/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

/// A desktop window drawn by SDL's accelerated renderer, or its software renderer when no accelerated
/// one opens. Its output size follows the window when the user resizes it.
class SdlWindowRenderer final : public SdlRenderer {
public:
    struct Options {
        std::string title = "Glintra";
        int width = 450;
        int height = 800;
        bool resizable = true;
    };

    /// Opens the window; null (logged) when there is no display or SDL fails.
    [[nodiscard]] static std::unique_ptr<SdlWindowRenderer> Create(const Options& options);

    [[nodiscard]] PixelSize WindowSize() const override;
    [[nodiscard]] bool KeepsFrameAfterPresent() const override { return false; }
    /// SDL's id of the window (events name it).
    [[nodiscard]] std::uint32_t WindowId() const;

private:
    using SdlRenderer::SdlRenderer;
};

} // namespace eng
