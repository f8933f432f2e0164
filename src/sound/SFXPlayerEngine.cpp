/*
 * Plays effects as one-shots on the audio source and loops as separate voices of the audio system.
 * The map from effect to voice id is the link to a running loop, so stopping, muting and disabling
 * all go through it.
 */
#include "sound/SFXPlayerEngine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

eng::AudioSystem& Audio() {
    return eng::Engine::Current().GetSystem<eng::AudioSystem>();
}

} // namespace

SFXPlayerEngine* SFXPlayerEngine::AddTo(eng::SceneObject* object_) {
    auto* player = object_->AddComponent<SFXPlayerEngine>();
    player->SetAudioSource(false, 1.0f); // effects are one-shots; loops get voices of their own
    return player;
}

void SFXPlayerEngine::Play(E_SFX eSFX_) {
    // Checked before ClipOf, so a muted effect does not cause its file to be read.
    if (!_bMute) {
        Play(ClipOf(static_cast<int>(eSFX_)));
    }
}

void SFXPlayerEngine::Play(const eng::AudioClipPtr& clip_) {
    if (!_bMute && clip_) {
        _audioSource->PlayOneShot(clip_);
    }
}

void SFXPlayerEngine::PlayLoop(E_SFX eSFX_) {
    if (_bMute || IsLooping(eSFX_)) {
        return;
    }
    if (eng::AudioClipPtr clip = ClipOf(static_cast<int>(eSFX_))) {
        // Assignment also replaces the id of a voice that ended without StopLoop.
        _dicLoop[eSFX_] = Audio().Play(clip, _audioSource->volume(), true);
    }
}

void SFXPlayerEngine::StopLoop(E_SFX eSFX_) {
    auto found = _dicLoop.find(eSFX_);
    if (found == _dicLoop.end()) {
        return;
    }
    // The voice plays its round to the end, but its id is forgotten at once, so IsLooping is false
    // while the last round still sounds.
    Audio().mixer().SetLoop(found->second, false);
    _dicLoop.erase(found);
}

bool SFXPlayerEngine::IsLooping(E_SFX eSFX_) const {
    auto found = _dicLoop.find(eSFX_);
    // An entry alone is not enough: its voice may have ended, and then PlayLoop may start the
    // effect again.
    return found != _dicLoop.end() && Audio().mixer().IsActive(found->second);
}

// The base mutes only the audio source. Loops do not play through it, so their volume is set one
// by one: 0 keeps them running, and unmuting restores the source's volume.
void SFXPlayerEngine::SetMute(bool bMute_) {
    SoundPlayerBase::SetMute(bMute_);
    for (const auto& [eSFX, voice] : _dicLoop) {
        Audio().mixer().SetVolume(voice, bMute_ ? 0.0f : _audioSource->volume());
    }
}

// Loop voices belong to the audio system and not to this component, so they are stopped here by
// id. The ids are dropped even when no system is left.
void SFXPlayerEngine::OnDisable() {
    // Also runs while the engine shuts down: only a system that still exists is told.
    if (eng::AudioSystem* audio =
            eng::Engine::HasCurrent() ? eng::Engine::Current().FindSystem<eng::AudioSystem>() : nullptr) {
        for (const auto& [eSFX, voice] : _dicLoop) {
            audio->mixer().Stop(voice);
        }
    }
    _dicLoop.clear();
}
