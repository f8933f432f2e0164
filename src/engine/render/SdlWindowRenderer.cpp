#include "engine/render/SdlWindowRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDevice.h"

namespace eng {

namespace {
constexpr const char* kModule = "eng.Render";
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const Options& options) {
    auto device = std::make_unique<SdlDevice>();
    device->video = SdlSubsystem::Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (!device->video) {
        return nullptr;
    }
    const Uint32 flags =
        SDL_WINDOW_SHOWN | (options.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    device->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!device->window) {
        Log::Error(kModule, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!device->renderer) {
        Log::Warning(kModule,
                     std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!device->renderer) {
        Log::Error(kModule, std::string("cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(std::move(device)));
}

PixelSize SdlWindowRenderer::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(device().window.get(), &size.width, &size.height);
    return size;
}

std::uint32_t SdlWindowRenderer::WindowId() const {
    return SDL_GetWindowID(device().window.get());
}

} // namespace eng
