/*
 * Mixes a fixed array of voices into one stereo buffer, with a mutex guarding the voices and the
 * mix settings. Play claims a slot and returns an id of slot and generation, which later calls
 * turn back into a voice through Find. Mix advances the positions and marks one-shots inactive at
 * their end, but leaves their clips in place. Those are dropped by Stop, StopAll, ReleaseFinished
 * or the next Play on the slot, after the lock is let go, so that freeing a clip does not hold up
 * the audio thread.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

namespace {

constexpr const char* kAudioMixerModule = "eng.Audio";

// Non-negative; NaN reads as silence.
float NonNegative(float volume) {
    return volume > 0.0f ? volume : 0.0f;
}

} // namespace

AudioMixer::AudioMixer(int maxVoices) : _voices(static_cast<std::size_t>(std::max(1, maxVoices))) {
    // Each pass collects at most one clip per voice, so this room keeps push_back from allocating
    // under the lock.
    _released.reserve(_voices.size());
}

AudioMixer::~AudioMixer() = default;

// Callers must hold the lock. The empty id needs its own test because an unused slot also has
// generation 0 and would match it. A voice that has ended is still found until its slot is reused,
// so callers that care must look at active too.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (!id || id.slot >= _voices.size() || _voices[id.slot].generation != id.generation) {
        return nullptr;
    }
    return &_voices[id.slot];
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

int AudioMixer::ChooseSlot(bool& cut) const {
    int oldest = -1;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        const Voice& voice = _voices[i];
        if (!voice.active) {
            cut = false;
            return static_cast<int>(i);
        }
        // Looping voices are passed over, and the lowest serial among the rest started first. With
        // serials 7 (looping), 9 and 12 all busy, the voice with 9 gives way. Paused voices count
        // as busy and can be cut.
        if (!voice.loop && (oldest < 0 || voice.serial < _voices[static_cast<std::size_t>(oldest)].serial)) {
            oldest = static_cast<int>(i);
        }
    }
    cut = oldest >= 0;
    return oldest;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, bool loop) {
    if (!clip || clip->samples() == 0) {
        return {};
    }
    AudioClipPtr previous; // freed after the lock is let go
    VoiceId id;
    bool cut = false;
    bool report = false;
    {
        std::lock_guard lock(_mutex);
        const int slot = ChooseSlot(cut);
        if (slot >= 0) {
            Voice& voice = _voices[static_cast<std::size_t>(slot)];
            previous = std::move(voice.clip);
            voice.data = clip->Data().data();
            voice.frames = clip->samples();
            voice.clip = std::move(clip);
            voice.position = 0;
            voice.serial = ++_serial;
            // The new generation makes ids of the slot's former voice stale. After UINT32_MAX it
            // wraps to 1, since 0 means an empty id.
            voice.generation = voice.generation == UINT32_MAX ? 1 : voice.generation + 1;
            voice.volume = NonNegative(volume);
            voice.active = true;
            voice.loop = loop;
            voice.paused = false;
            id = {static_cast<std::uint32_t>(slot), voice.generation};
        }
        report = (cut || slot < 0) && !_capReported;
        _capReported = _capReported || report;
    }
    if (report) {
        Log::Info(kAudioMixerModule, "more than " + std::to_string(_voices.size()) +
                                         " sounds at once: the oldest one-shot is cut to make room");
    }
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    AudioClipPtr clip; // declared before the lock, so freed after it is let go
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->active = false;
        clip = std::move(voice->clip);
        voice->data = nullptr;
    }
}

void AudioMixer::StopAll() {
    {
        std::lock_guard lock(_mutex);
        for (Voice& voice : _voices) {
            voice.active = false;
            voice.data = nullptr;
            if (voice.clip) {
                _released.push_back(std::move(voice.clip));
            }
        }
    }
    _released.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->volume = NonNegative(volume);
    }
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->paused = paused;
    }
}

bool AudioMixer::IsActive(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice && voice->active;
}

double AudioMixer::Time(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice && voice->active ? static_cast<double>(voice->position) / AudioClip::kSampleRate : 0.0;
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = std::min(1.0f, NonNegative(volume));
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

void AudioMixer::SetMute(bool muted) {
    std::lock_guard lock(_mutex);
    _muted = muted;
}

bool AudioMixer::mute() const {
    std::lock_guard lock(_mutex);
    return _muted;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(frames) * AudioClip::kChannels;
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(_mutex);
    // Mute acts through the gain, so positions still move on and sounds are further along when it
    // is lifted.
    const float master = _muted ? 0.0f : _masterVolume;
    for (Voice& voice : _voices) {
        if (voice.active && !voice.paused) {
            MixVoice(voice, out, frames, voice.volume * master);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The clamp applies to the sum: two voices at 0.8 reach 1.6 and are cut to 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

// Adds the voice in runs that stop at the clip's end or the buffer's. A looping clip of 1000
// frames at position 900, asked for 256, gives 100, wraps to 0 and gives 156 more; a one-shot ends
// after the 100 and leaves the rest of the buffer as it was. It relies on Play refusing empty
// clips, as a looping voice with no frames would never leave the loop.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames, float gain) {
    auto written = std::size_t{0};
    const auto wanted = static_cast<std::size_t>(frames);
    while (written < wanted && voice.active) {
        const std::size_t run = std::min(voice.frames - voice.position, wanted - written);
        const float* source = voice.data + voice.position * AudioClip::kChannels;
        float* target = out + written * AudioClip::kChannels;
        for (std::size_t i = 0; i < run * AudioClip::kChannels; ++i) {
            target[i] += source[i] * gain;
        }
        written += run;
        voice.position += run;
        if (voice.position >= voice.frames) {
            voice.position = 0;
            voice.active = voice.loop;
        }
    }
}

void AudioMixer::ReleaseFinished() {
    {
        std::lock_guard lock(_mutex);
        for (Voice& voice : _voices) {
            if (!voice.active && voice.clip) {
                voice.data = nullptr;
                _released.push_back(std::move(voice.clip));
            }
        }
    }
    _released.clear();
}

} // namespace eng
