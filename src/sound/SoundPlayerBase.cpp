/*
 * Holds the mute flag, clip lookup and audio source that the music and effect players share. Their
 * AddTo calls SetAudioSource once the component is on its object.
 */
#include "sound/SoundPlayerBase.h"

#include "engine/core/SceneObject.h"

void SoundPlayerBase::SetMute(bool bMute_) {
    _bMute = bMute_;
    // Before SetAudioSource there is no source, and only the flag is kept.
    if (_audioSource) {
        _audioSource->SetMute(bMute_);
    }
}

void SoundPlayerBase::SetAudioSource(bool bLoop_, float nVol_) {
    eng::AudioSource* source = gameObject()->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->SetLoop(bLoop_);
    source->SetVolume(nVol_);
    _audioSource = source;
}

eng::AudioClipPtr SoundPlayerBase::ClipOf(int nValue_) const {
    return _listClip ? _listClip->Get(nValue_) : nullptr;
}
