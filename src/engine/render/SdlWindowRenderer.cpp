/*
 * Opens a desktop window with an SDL renderer and can draw frames at a resolution other than the
 * window's. SetResolution makes a texture of the chosen size and leaves it as SDL's render target,
 * so the inherited drawing methods need no change. Present then switches to the window, stretches
 * the texture over it, shows it and switches back. A null texture means drawing goes straight to
 * the window, and OutputSize follows the same test.
 */
#include "engine/render/SdlWindowRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDevice.h"

#include <string>

namespace eng {

namespace {
constexpr const char* kSdlWindowRendererModule = "eng.Render";

// SDL falls back to these when no display answers; a window there would be invisible. Chosen on
// purpose (SDL_VIDEODRIVER), they are used.
bool IsWithoutDisplay(const std::string& driver) {
    // SDL_GetHint also looks at the environment variable of that name, so a driver chosen either
    // way counts. An empty value counts as no choice.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (driver == "offscreen" || driver == "dummy") && !(chosen && *chosen);
}
} // namespace

// Works in the order SDL needs: subsystems, driver check, window, renderer. An early return drops
// the device and with it whatever was already made.
std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const Options& options) {
    auto device = std::make_unique<SdlDevice>();
    device->video = SdlSubsystem::Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (!device->video) {
        return nullptr;
    }
    // SDL names its video driver only once the video subsystem runs, so this check cannot come
    // earlier.
    if (const std::string driver = SDL_GetCurrentVideoDriver(); IsWithoutDisplay(driver)) {
        Log::Error(kSdlWindowRendererModule,
                   "no display to open a window on (SDL chose its '" + driver + "' video driver)");
        return nullptr;
    }
    const Uint32 flags =
        SDL_WINDOW_SHOWN | (options.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    device->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!device->window) {
        Log::Error(kSdlWindowRendererModule, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // With -1 SDL takes the first driver that supports the requested flags.
    device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!device->renderer) {
        // Logged before the second attempt, which could replace SDL's error text.
        Log::Warning(kSdlWindowRendererModule,
                     std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        device->renderer.reset(SDL_CreateRenderer(device->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!device->renderer) {
        Log::Error(kSdlWindowRendererModule, std::string("cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The inherited constructor keeps its protected access, which make_unique cannot reach, hence
    // the plain new.
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(std::move(device)));
}

PixelSize SdlWindowRenderer::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(device().window.get(), &size.width, &size.height);
    return size;
}

PixelSize SdlWindowRenderer::OutputSize() const {
    return _target ? _targetSize : NativeSize();
}

PixelSize SdlWindowRenderer::NativeSize() const {
    PixelSize size;
    SDL_GetWindowSizeInPixels(device().window.get(), &size.width, &size.height);
    return size;
}

// An empty or negative size, or the window's own pixel size, means drawing straight to the window.
// The comparison is made only at this call, so a later resize of the window neither makes nor
// drops the texture.
void SdlWindowRenderer::SetResolution(PixelSize size) {
    SDL_Renderer* renderer = device().renderer.get();
    if (size.width <= 0 || size.height <= 0 || size == NativeSize()) {
        if (_target) {
            // The renderer is pointed back at the window before the texture it was drawing into is
            // freed.
            SDL_SetRenderTarget(renderer, nullptr);
            _target.reset();
            Log::Info(kSdlWindowRendererModule, "drawing at the window's own resolution");
        }
        return;
    }
    if (_target && size == _targetSize) {
        return;
    }
    // The old texture, if any, stops being the target before reset frees it. From here until the
    // new one is set, drawing goes to the window, which is also the right state if the next steps
    // fail.
    SDL_SetRenderTarget(renderer, nullptr);
    _target.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, size.width,
                                    size.height));
    if (!_target || SDL_SetRenderTarget(renderer, _target.get()) != 0) {
        Log::Warning(kSdlWindowRendererModule, "cannot draw at " + std::to_string(size.width) + "x" +
                                                   std::to_string(size.height) + " (" + SDL_GetError() +
                                                   "); drawing at the window's own resolution");
        // Falls back to the window even if another resolution was in use before. _targetSize may
        // keep an old value, but it is read only while _target is set.
        _target.reset();
        return;
    }
    // Copied whole over the window each frame, smoothed where it is stretched.
    SDL_SetTextureBlendMode(_target.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_target.get(), SDL_ScaleModeLinear);
    _targetSize = size;
    const PixelSize native = NativeSize();
    Log::Info(kSdlWindowRendererModule, "drawing at " + std::to_string(size.width) + "x" +
                                            std::to_string(size.height) + ", shown over the window's " +
                                            std::to_string(native.width) + "x" +
                                            std::to_string(native.height));
}

// The order matters: the texture cannot be shown while it is itself the target.
void SdlWindowRenderer::Present() {
    if (!_target) {
        SdlRenderer::Present();
        return;
    }
    SDL_Renderer* renderer = device().renderer.get();
    SDL_SetRenderTarget(renderer, nullptr);
    // Both rectangles are null, so the whole texture covers the whole window and proportions are
    // not kept: 450x800 shown on 900x800 doubles in width only.
    SDL_RenderCopy(renderer, _target.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // Sets the texture again for the next frame, whose drawing would otherwise land on the window
    // while OutputSize still reports the texture's size.
    SDL_SetRenderTarget(renderer, _target.get());
}

bool SdlWindowRenderer::SetFullScreen(bool on) {
    // The desktop's own mode: no mode switch, the output size simply follows the window.
    if (SDL_SetWindowFullscreen(device().window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(kSdlWindowRendererModule, std::string("full screen refused: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWindowRenderer::IsFullScreen() const {
    // SDL's desktop flag includes the bit of ordinary full screen, so either kind gives true.
    return (SDL_GetWindowFlags(device().window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::uint32_t SdlWindowRenderer::WindowId() const {
    return SDL_GetWindowID(device().window.get());
}

} // namespace eng
