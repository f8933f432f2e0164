#pragma once

#include "engine/audio/AudioMixer.h"
#include "sound/E_SFX.h"
#include "sound/SoundPlayerBase.h"

#include <unordered_map>

namespace eng {
class SceneObject;
}

/// An effect player: effects and given clips play as overlapping one-shots on its one audio source;
/// loops are voices of their own that repeat without a gap until stopped.
class SFXPlayerEngine : public SoundPlayerBase {
public:
    /// Adds the player and its audio source (volume 1) to the object.
    static SFXPlayerEngine* AddTo(eng::SceneObject* object_);

    /// Plays the effect's clip once; nothing while muted or when the list has no clip for it.
    void Play(E_SFX eSFX_);
    /// Plays the clip once; nothing while muted.
    void Play(const eng::AudioClipPtr& clip_);
    /// Starts repeating the effect; nothing while muted, without a clip, or when it already loops.
    void PlayLoop(E_SFX eSFX_);
    /// Ends the effect's loop: the round that plays finishes.
    void StopLoop(E_SFX eSFX_);
    [[nodiscard]] bool IsLooping(E_SFX eSFX_) const;
    /// Muting silences the loops too (they keep running).
    void SetMute(bool bMute_) override;

protected:
    void OnDisable() override;

private:
    std::unordered_map<E_SFX, eng::AudioMixer::VoiceId> _dicLoop;
};
