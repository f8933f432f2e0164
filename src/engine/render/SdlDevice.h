#pragma once

// Backend-internal: included only by the SDL renderer sources.

#include "engine/render/GpuTextureCache.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlSubsystem.h"
#include "engine/render/StretchedCopies.h"

#include <memory>

namespace eng {

/// Everything an SDL renderer draws with and on. Members are freed in reverse order: stretched copies
/// (software renderer only) and uploaded textures, then the renderer, then its surface or window, then
/// the video subsystem.
struct SdlDevice {
    std::unique_ptr<SdlSubsystem> video;
    SdlWindowPtr window;
    SdlSurfacePtr surface;
    SdlRendererPtr renderer;
    std::unique_ptr<GpuTextureCache> textures;
    std::unique_ptr<StretchedCopies> stretched;
};

} // namespace eng
