#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace eng {

/// Our own mixer: a fixed set of voices, each playing one clip once or looping, summed into
/// interleaved float stereo at 44.1 kHz. Control calls come from the main thread; `Mix` comes from
/// the audio thread (or a test). Both sides hold one lock briefly; `Mix` never allocates or frees:
/// clips of ended voices are let go on the main thread by `ReleaseFinished`.
class AudioMixer {
public:
    /// A started voice (slot and generation); empty when nothing was started. It goes stale once the
    /// voice ends or its slot is reused, and every call on a stale id does nothing.
    struct VoiceId {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0; // 0 = empty
        explicit operator bool() const { return generation != 0; }
        bool operator==(const VoiceId&) const = default;
    };

    /// Voices playing at once unless told otherwise.
    static constexpr int kDefaultMaxVoices = 32;

    /// A mixer with room for `maxVoices` voices (at least one).
    explicit AudioMixer(int maxVoices = kDefaultMaxVoices);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Starts a voice on the clip at `volume` (0 or more; 1 = as recorded). When every voice is busy the
    /// oldest one-shot is cut (reported once per mixer); empty when the clip is null or empty, or every
    /// voice loops.
    VoiceId Play(AudioClipPtr clip, float volume = 1.0f, bool loop = false);
    /// Ends a voice.
    void Stop(VoiceId id);
    /// Ends every voice.
    void StopAll();
    /// Changes a voice's volume (0 or more).
    void SetVolume(VoiceId id, float volume);
    /// Makes a voice loop or end at the clip's end.
    void SetLoop(VoiceId id, bool loop);
    /// Holds a voice where it is (silent) or lets it go on.
    void SetPaused(VoiceId id, bool paused);
    /// True while the voice has not ended (paused voices included).
    [[nodiscard]] bool IsActive(VoiceId id) const;
    /// Seconds into the voice's clip; 0 once it ended.
    [[nodiscard]] double Time(VoiceId id) const;
    /// Voices that have not ended.
    [[nodiscard]] int ActiveVoices() const;
    /// The voice cap.
    [[nodiscard]] int MaxVoices() const { return static_cast<int>(_voices.size()); }

    /// Gain on the whole mix, 0..1.
    void SetMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const;
    /// Silences the whole mix; voices keep running.
    void SetMute(bool muted);
    [[nodiscard]] bool mute() const;

    /// Writes `frames` frames of interleaved stereo (2 × frames floats, clamped to ±1) and moves every
    /// playing voice on by as much. Safe to call from the audio thread.
    void Mix(float* out, int frames);
    /// Lets go of the clips of voices that ended (main thread; the audio system calls it every frame).
    void ReleaseFinished();

private:
    struct Voice {
        AudioClipPtr clip; // released on the main thread only
        const float* data = nullptr;
        std::size_t frames = 0;
        std::size_t position = 0;
        std::uint64_t serial = 0; // start order: the oldest one-shot is cut first
        std::uint32_t generation = 0;
        float volume = 1.0f;
        bool active = false;
        bool loop = false;
        bool paused = false;
    };

    [[nodiscard]] Voice* Find(VoiceId id);
    [[nodiscard]] const Voice* Find(VoiceId id) const;
    // A free slot, else the oldest one-shot's, else -1. Sets `cut` when a playing voice gives way.
    [[nodiscard]] int ChooseSlot(bool& cut) const;
    static void MixVoice(Voice& voice, float* out, int frames, float gain);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<AudioClipPtr> _released; // main thread only: freed outside the lock
    std::uint64_t _serial = 0;
    float _masterVolume = 1.0f;
    bool _muted = false;
    bool _capReported = false;
};

} // namespace eng
