/*
 * Owns the mixer and swaps the backend that takes its sound, starting with the null one so that a
 * backend is present from construction on. Plays go to the mixer first and are reported to the
 * backend only if a voice started. At the end of a frame, clips of ended voices are let go.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* kAudioSystemModule = "eng.Audio";
} // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
    UseNullBackend();
}

AudioSystem::~AudioSystem() {
    _backend->Close();
}

void AudioSystem::RunPhase(FramePhase /*phase*/) {
    // Time is advanced before the release, so voices that end in this step give up their clips in
    // the same frame.
    if (_silentFallback && _null) {
        _null->Advance(Time::unscaledDeltaTime());
    }
    _mixer.ReleaseFinished();
}

void AudioSystem::Switch(std::unique_ptr<AudioBackend> backend) {
    if (_backend) {
        _backend->Close();
    }
    _backend = std::move(backend);
    // The cast gives null for a device, which is what UsesDevice tests.
    _null = dynamic_cast<NullAudioBackend*>(_backend.get());
    _silentFallback = false;
}

bool AudioSystem::UseDevice() {
    if (UsesDevice()) {
        return true;
    }
    auto device = std::make_unique<SdlAudioDevice>();
    std::string error;
    // The device is opened before the switch, so a failure leaves the null backend and its record
    // in place.
    if (!device->Open(_mixer, error)) {
        Log::Warning(kAudioSystemModule,
                     "cannot open the sound device (" + error + "); playing silently without one");
        _silentFallback = true;
        return false;
    }
    Log::Info(kAudioSystemModule, "sound device open (driver " + device->DriverName() + ")");
    Switch(std::move(device));
    return true;
}

void AudioSystem::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    std::string ignored;
    (void)backend->Open(_mixer, ignored); // the null backend always opens
    Switch(std::move(backend));
}

std::string_view AudioSystem::BackendName() const {
    return _backend->Name();
}

AudioMixer::VoiceId AudioSystem::Play(const AudioClipPtr& clip, float volume, bool loop, bool muted) {
    const AudioMixer::VoiceId id = _mixer.Play(clip, muted ? 0.0f : volume, loop);
    if (id) {
        const Engine::TimeState& time = _engine.time();
        // The volume asked for is recorded even when the voice runs at 0; the muted flag tells the
        // cases apart.
        _backend->OnPlay(
            {clip->name(), volume, loop, muted || _mixer.mute(), time.unscaledTime, time.frameCount});
    }
    return id;
}

const std::deque<AudioPlay>& AudioSystem::RecentPlays() const {
    // Static, so the returned reference stays valid after the call.
    static const std::deque<AudioPlay> none;
    return _null ? _null->Plays() : none;
}

void AudioSystem::ClearRecentPlays() {
    if (_null) {
        _null->ClearPlays();
    }
}

} // namespace eng
