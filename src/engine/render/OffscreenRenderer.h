#pragma once

#include "engine/render/SdlRenderer.h"

#include <memory>

namespace eng {

/// Draws into an RGBA surface in memory with SDL's software renderer: headless runs, tests and
/// screenshots. Needs no display.
class OffscreenRenderer final : public SdlRenderer {
public:
    /// A surface of the given pixel size; null (logged) when SDL cannot make it.
    [[nodiscard]] static std::unique_ptr<OffscreenRenderer> Create(int width, int height);

private:
    using SdlRenderer::SdlRenderer;
};

} // namespace eng
