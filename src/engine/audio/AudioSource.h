#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

#include <vector>

namespace eng {

class AudioSystem;

/// Plays clips from a scene object: its own clip (once or looping) plus any number of overlapping
/// one-shots. Muting keeps every voice running silent; disabling or destroying the source stops them.
class AudioSource : public Behaviour {
public:
    /// The clip `Play` starts.
    [[nodiscard]] const AudioClipPtr& clip() const { return _clip; }
    /// Sets the clip `Play` starts; a different clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    /// Whether the clip started by `Play` starts again at its end.
    [[nodiscard]] bool loop() const { return _loop; }
    void SetLoop(bool loop);
    /// Volume 0..1 of everything this source plays (values outside are clamped).
    [[nodiscard]] float volume() const { return _volume; }
    void SetVolume(float volume);
    /// Silences the source without stopping it.
    [[nodiscard]] bool mute() const { return _mute; }
    void SetMute(bool mute);
    /// Starts the clip whenever the source becomes enabled (on creation too).
    bool playOnAwake = true;

    /// Plays the clip from its start (restarting it when it plays). Nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds everything this source plays where it is.
    void Pause();
    /// Lets what `Pause` held go on.
    void UnPause();
    /// Plays `clip` once at `volumeScale` × volume, beside whatever already plays. Nothing for a null clip.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    /// True while the clip or a one-shot plays and the source is not paused.
    [[nodiscard]] bool isPlaying() const;
    /// Seconds into the clip started by `Play`; 0 when it does not play.
    [[nodiscard]] float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioMixer::VoiceId id;
        float scale = 1.0f; // of the source's volume
    };

    [[nodiscard]] bool CanPlay(const AudioClipPtr& clip) const;
    [[nodiscard]] float Gain(float scale) const { return _mute ? 0.0f : _volume * scale; }
    // The system only if it exists: a source that never played has nothing to stop.
    [[nodiscard]] static AudioSystem* FindAudio();
    // Calls fn(mixer, voice) for the clip's voice and every one-shot.
    template <typename Fn> void ForEachVoice(Fn&& fn);

    AudioClipPtr _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _paused = false;
    Voice _main;
    std::vector<Voice> _oneShots;
};

} // namespace eng
