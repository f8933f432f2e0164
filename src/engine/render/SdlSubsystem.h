#pragma once

#include <cstdint>
#include <memory>

namespace eng {

/// Keeps SDL subsystems initialised while alive; SDL counts nested initialisations, so several holders
/// may share one subsystem.
class SdlSubsystem {
public:
    /// Initialises the SDL_INIT_* flags; null (logged) when SDL refuses.
    [[nodiscard]] static std::unique_ptr<SdlSubsystem> Init(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    explicit SdlSubsystem(std::uint32_t flags) : _flags(flags) {}
    std::uint32_t _flags;
};

} // namespace eng
