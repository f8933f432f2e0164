#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <alsa/error.h>

namespace eng {

namespace {

// ALSA prints its own lines (eight without a sound card) to standard error while SDL probes it; the
// reason SDL gives is what the engine logs, once, so those are dropped.
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

} // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (_device != 0) {
        return true;
    }
    // SDL loads the same libasound, so the handler set here is the one it reports through.
    snd_lib_error_set_handler(&IgnoreAlsaMessage);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystemStarted = true;
    _mixer = &mixer;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioClip::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes, so Pull always sees our format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device); // waits for a running callback to return
        _device = 0;
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystemStarted = false;
    }
    _mixer = nullptr;
}

std::string SdlAudioDevice::DriverName() const {
    const char* name = _device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels);
    device->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
    device->_blocks.fetch_add(1, std::memory_order_relaxed);
}

} // namespace eng
