#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlay.h"
#include "engine/core/EngineSystem.h"

#include <deque>
#include <memory>
#include <string_view>

namespace eng {

class AudioBackend;
class Engine;
class NullAudioBackend;

/// The engine's sound: one mixer and the backend it plays through. Starts on the null backend (silent,
/// records every play; what tests use); the executable switches to the device with `UseDevice`.
/// Reached with `Engine::Current().GetSystem<AudioSystem>()`; main thread only.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] unsigned Phases() const override { return static_cast<unsigned>(FramePhase::EndOfFrame); }
    /// Lets go of the clips of voices that ended.
    void RunPhase(FramePhase phase) override;

    /// Plays through the sound device. When it cannot be opened, logs one warning and stays on (or goes
    /// back to) the null backend. True when the device plays.
    bool UseDevice();
    /// Plays through the null backend (closing a device); the record starts empty.
    void UseNullBackend();
    /// True while the sound device plays.
    [[nodiscard]] bool UsesDevice() const { return _null == nullptr; }
    /// "null" or "sdl".
    [[nodiscard]] std::string_view BackendName() const;

    /// Starts a voice and tells the backend; a muted voice runs silent. Empty for a null or empty clip.
    AudioMixer::VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, bool muted = false);

    /// Silences everything; voices keep running.
    void SetMute(bool muted) { _mixer.SetMute(muted); }
    [[nodiscard]] bool mute() const { return _mixer.mute(); }
    /// Gain on the whole mix, 0..1.
    void SetMasterVolume(float volume) { _mixer.SetMasterVolume(volume); }
    [[nodiscard]] float masterVolume() const { return _mixer.masterVolume(); }

    /// The mixer (owned by this system).
    [[nodiscard]] AudioMixer& mixer() { return _mixer; }
    /// The null backend while it is in use (tests advance it), else null.
    [[nodiscard]] NullAudioBackend* nullBackend() { return _null; }
    /// Sounds started on the null backend, oldest first; empty while the device plays.
    [[nodiscard]] const std::deque<AudioPlay>& RecentPlays() const;
    /// Forgets the recorded plays.
    void ClearRecentPlays();

private:
    void Switch(std::unique_ptr<AudioBackend> backend);

    Engine& _engine;
    AudioMixer _mixer; // declared before the backend: a device must stop pulling before it goes
    std::unique_ptr<AudioBackend> _backend;
    NullAudioBackend* _null = nullptr;
    bool _silentFallback = false; // the device failed: the null backend keeps time so sounds still end
};

} // namespace eng
