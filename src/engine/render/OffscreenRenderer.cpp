/*
 * Puts an SDL software renderer on a surface in memory and hands both over in one SdlDevice, so
 * that they share one owner.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDevice.h"

#include <string>

namespace eng {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("eng.Render", "offscreen surface needs a positive size");
        return nullptr;
    }
    auto device = std::make_unique<SdlDevice>();
    device->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (device->surface) {
        device->renderer.reset(SDL_CreateSoftwareRenderer(device->surface.get()));
    }
    // This covers both steps: without a surface the renderer was not attempted and its handle is
    // still null.
    if (!device->renderer) {
        Log::Error("eng.Render", std::string("cannot make the offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(device)));
}

} // namespace eng
