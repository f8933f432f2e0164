/*
 * Keeps track of the mixer voices one scene object started: a main voice for its clip and a list
 * of one-shots. Volume, mute and pause are stored here and pushed to those voices on a change,
 * while new voices start through the audio system with the current values. Ids may go stale as
 * sounds end; the mixer ignores them, so ended one-shots can stay listed until the next one is
 * played or Stop clears the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

namespace {

constexpr const char* kAudioSourceModule = "eng.Audio";

// NaN reads as 0.
float Clamp01(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

AudioSystem* AudioSource::FindAudio() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

template <typename Fn> void AudioSource::ForEachVoice(Fn&& fn) {
    AudioSystem* audio = FindAudio();
    if (!audio) {
        return;
    }
    fn(audio->mixer(), _main);
    for (const Voice& voice : _oneShots) {
        fn(audio->mixer(), voice);
    }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    if (AudioSystem* audio = FindAudio()) {
        audio->mixer().Stop(_main.id);
    }
    _main = {};
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioSystem* audio = FindAudio()) {
        audio->mixer().SetLoop(_main.id, loop);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    ForEachVoice(
        [this](AudioMixer& mixer, const Voice& voice) { mixer.SetVolume(voice.id, Gain(voice.scale)); });
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ForEachVoice(
        [this](AudioMixer& mixer, const Voice& voice) { mixer.SetVolume(voice.id, Gain(voice.scale)); });
}

bool AudioSource::CanPlay(const AudioClipPtr& clip) const {
    if (!clip) {
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(kAudioSourceModule, "'" + name() + "': cannot play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(_clip)) {
        return;
    }
    // Starting the clip also releases one-shots held by Pause, because one paused flag covers the
    // whole source.
    UnPause();
    AudioSystem& audio = Engine::Current().GetSystem<AudioSystem>();
    audio.mixer().Stop(_main.id);
    _main = {audio.Play(_clip, _volume, _loop, _mute), 1.0f};
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!CanPlay(clip)) {
        return;
    }
    AudioSystem& audio = Engine::Current().GetSystem<AudioSystem>();
    AudioMixer& mixer = audio.mixer();
    // Dropping ended voices here keeps the list from growing with every shot.
    std::erase_if(_oneShots, [&mixer](const Voice& voice) { return !mixer.IsActive(voice.id); });
    const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
    // The scale is stored apart from the volume so later changes can be reapplied: at volume 0.5
    // and scale 0.8 the voice gets 0.4, and after SetVolume(1) it gets 0.8.
    const Voice voice{audio.Play(clip, _volume * scale, false, _mute), scale};
    if (!voice.id) {
        return;
    }
    // A shot fired while the source is paused waits with the others until UnPause.
    mixer.SetPaused(voice.id, _paused);
    _oneShots.push_back(voice);
}

void AudioSource::Stop() {
    ForEachVoice([](AudioMixer& mixer, const Voice& voice) { mixer.Stop(voice.id); });
    _main = {};
    _oneShots.clear();
    // Left set, the flag would hold back one-shots played after the stop.
    _paused = false;
}

void AudioSource::Pause() {
    if (_paused) {
        return;
    }
    _paused = true;
    ForEachVoice([](AudioMixer& mixer, const Voice& voice) { mixer.SetPaused(voice.id, true); });
}

void AudioSource::UnPause() {
    if (!_paused) {
        return;
    }
    _paused = false;
    ForEachVoice([](AudioMixer& mixer, const Voice& voice) { mixer.SetPaused(voice.id, false); });
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = FindAudio();
    if (_paused || !audio) {
        return false;
    }
    const AudioMixer& mixer = audio->mixer();
    return mixer.IsActive(_main.id) || std::any_of(_oneShots.begin(), _oneShots.end(),
                                                   [&mixer](const Voice& v) { return mixer.IsActive(v.id); });
}

float AudioSource::time() const {
    AudioSystem* audio = FindAudio();
    // A paused voice is still active, so this returns the position it is held at.
    return audio ? static_cast<float>(audio->mixer().Time(_main.id)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Voices are ended rather than held, so a source enabled again does not pick up where it was.
    Stop();
}

} // namespace eng
