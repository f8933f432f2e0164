#pragma once

#include "engine/audio/AudioPlay.h"

#include <string>
#include <string_view>

namespace eng {

class AudioMixer;

/// Where the mixer's sound goes: a real device that pulls it on its own thread, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts taking sound from the mixer, which outlives the backend; false with the reason in `error`.
    [[nodiscard]] virtual bool Open(AudioMixer& mixer, std::string& error) = 0;
    /// Stops taking sound; the mixer is no longer used once this returns.
    virtual void Close() = 0;
    /// Short name for logs and tests ("null", "sdl").
    [[nodiscard]] virtual std::string_view Name() const = 0;
    /// Told of every sound started (main thread).
    virtual void OnPlay(const AudioPlay& play) = 0;
};

} // namespace eng
