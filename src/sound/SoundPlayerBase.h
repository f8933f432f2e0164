#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sound/SoundClipList.h"

#include <memory>

/// A player of one channel on the sound manager's object: its clip list, its mute flag and the one
/// audio source everything it plays goes through.
class SoundPlayerBase : public eng::Behaviour {
public:
    [[nodiscard]] bool mute() const { return _bMute; }
    /// Sets the flag and silences (or frees) the audio source.
    virtual void SetMute(bool bMute_);
    void SetAudioClipList(std::shared_ptr<SoundClipList> listClip_) { _listClip = std::move(listClip_); }

    [[nodiscard]] eng::AudioSource* audioSource() const { return _audioSource.Get(); }

protected:
    /// Adds this player's audio source to the object; it does not play on creation.
    void SetAudioSource(bool bLoop_, float nVol_);
    /// The clip of a sound's value; null when the list has none.
    [[nodiscard]] eng::AudioClipPtr ClipOf(int nValue_) const;

    std::shared_ptr<SoundClipList> _listClip;
    eng::Ref<eng::AudioSource> _audioSource;
    bool _bMute = false;
};
