#include "engine/render/SdlSubsystem.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<SdlSubsystem> SdlSubsystem::Init(std::uint32_t flags) {
    if (SDL_InitSubSystem(flags) != 0) {
        Log::Error("eng.Sdl", std::string("SDL_InitSubSystem failed: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlSubsystem>(new SdlSubsystem(flags));
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(_flags);
    // The last holder also frees SDL's process-wide state (its D-Bus connection, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

} // namespace eng
