#pragma once

#include "engine/audio/AudioBackend.h"

#include <atomic>
#include <cstdint>

namespace eng {

/// The sound device through SDL: float32 stereo at 44.1 kHz in blocks of about 1024 frames, pulled
/// from the mixer on SDL's audio thread. Owns SDL's audio subsystem and the device while open.
class SdlAudioDevice final : public AudioBackend {
public:
    /// Frames per device block (about 23 ms).
    static constexpr int kBufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default device of the driver SDL picks (SDL_AUDIODRIVER chooses one) and starts it.
    [[nodiscard]] bool Open(AudioMixer& mixer, std::string& error) override;
    void Close() override;
    [[nodiscard]] std::string_view Name() const override { return "sdl"; }
    void OnPlay(const AudioPlay& /*play*/) override {}

    /// The driver in use ("pulseaudio", "alsa", "dummy"…); empty while closed.
    [[nodiscard]] std::string DriverName() const;
    /// Blocks the device asked the mixer for since it opened.
    [[nodiscard]] std::uint64_t BlocksPulled() const { return _blocks.load(); }

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    AudioMixer* _mixer = nullptr;
    std::uint32_t _device = 0; // SDL_AudioDeviceID; 0 = closed
    bool _subsystemStarted = false;
    std::atomic<std::uint64_t> _blocks{0};
};

} // namespace eng
