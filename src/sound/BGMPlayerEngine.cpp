/*
 * Plays one music track at a time and changes its volume through routines. Play records the track
 * and either starts CoFadeIn or leaves the clip in _clipNextBgm for CoFadeOut, which ends by
 * fading that clip in. Play, Stop and muting first end the running fade, so two routines do not
 * move the same volume.
 */
#include "sound/BGMPlayerEngine.h"

#include "engine/core/SceneObject.h"

BGMPlayerEngine* BGMPlayerEngine::AddTo(eng::SceneObject* object_) {
    auto* player = object_->AddComponent<BGMPlayerEngine>();
    player->SetAudioSource(true, 1.0f);
    return player;
}

void BGMPlayerEngine::Play(E_BGM eBGM_) {
    // Recorded even while muted, because SetMute(false) plays whatever track is stored here.
    _eBGMNowPlay = eBGM_;
    if (eBGM_ == E_BGM::NONE || _bMute) {
        return;
    }
    StopFade();
    eng::AudioClipPtr clip = ClipOf(static_cast<int>(eBGM_));
    // A clip that is still fading out counts as playing: the new clip replaces the waiting one and
    // the fade goes on from the current volume. A null clip just ends in silence.
    if (_audioSource->isPlaying()) {
        _clipNextBgm = std::move(clip);
        StartRoutine(CoFadeOut());
        return;
    }
    _clipNextBgm = nullptr;
    _audioSource->SetClip(std::move(clip));
    StartRoutine(CoFadeIn());
}

void BGMPlayerEngine::Stop() {
    _eBGMNowPlay = E_BGM::NONE;
    _clipNextBgm = nullptr;
    StopFade();
    StartRoutine(CoFadeOut());
}

void BGMPlayerEngine::SetMute(bool bMute_) {
    // Without this check, unmuting twice would call Play again and fade the running track out and
    // back in.
    if (bMute_ == _bMute) {
        return;
    }
    // The flag changes before Play below, which returns early while it is set.
    SoundPlayerBase::SetMute(bMute_);
    if (bMute_) {
        StopFade();
        _clipNextBgm = nullptr;
        _audioSource->Stop();
        return;
    }
    Play(_eBGMNowPlay);
}

void BGMPlayerEngine::StopFade() {
    StopAllRoutines();
    _bAudioClipFading = false;
}

eng::Routine BGMPlayerEngine::CoFadeIn() {
    _bAudioClipFading = true;
    _audioSource->SetVolume(0.0f);
    _audioSource->Play();
    // From 0 in steps of 0.1 this takes about ten ticks, or one second; the last SetVolume removes
    // any rounding left by the additions.
    while (_audioSource->volume() < 1.0f) {
        _audioSource->SetVolume(_audioSource->volume() + FADE_STEP);
        co_await eng::WaitForSecondsRealtime{FADE_TICK_TIME};
    }
    _audioSource->SetVolume(1.0f);
    _bAudioClipFading = false;
}

eng::Routine BGMPlayerEngine::CoFadeOut() {
    _bAudioClipFading = true;
    while (_audioSource->volume() > 0.0f) {
        _audioSource->SetVolume(_audioSource->volume() - FADE_STEP);
        co_await eng::WaitForSecondsRealtime{FADE_TICK_TIME};
    }
    _audioSource->Stop();
    _bAudioClipFading = false;
    if (_clipNextBgm) {
        _audioSource->SetClip(std::move(_clipNextBgm));
        _clipNextBgm = nullptr;
        co_await CoFadeIn();
    }
}
