#pragma once

#include "engine/routine/Routine.h"
#include "sound/E_BGM.h"
#include "sound/SoundPlayerBase.h"

namespace eng {
class SceneObject;
}

/// The music player: one looping track at a time on its audio source, faded in and out in steps of a
/// tenth of the volume every tenth of a second (real time, so a paused game still fades).
class BGMPlayerEngine : public SoundPlayerBase {
public:
    static constexpr float FADE_TICK_TIME = 0.1f;
    static constexpr float FADE_STEP = 0.1f;

    /// Adds the player and its looping audio source (volume 1) to the object.
    static BGMPlayerEngine* AddTo(eng::SceneObject* object_);

    /// Makes the track current and plays it: fades in, or, while another plays, fades that out first.
    /// Nothing plays for `NONE` or while muted (unmuting plays the current track).
    void Play(E_BGM eBGM_);
    /// Leaves no current track and fades out what plays from its current volume.
    void Stop();
    /// Muting stops the music at once; unmuting plays the current track from its start.
    void SetMute(bool bMute_) override;

    [[nodiscard]] E_BGM nowPlaying() const { return _eBGMNowPlay; }
    [[nodiscard]] bool fading() const { return _bAudioClipFading; }

private:
    void StopFade();
    eng::Routine CoFadeIn();
    eng::Routine CoFadeOut();

    E_BGM _eBGMNowPlay = E_BGM::NONE;
    bool _bAudioClipFading = false;
    eng::AudioClipPtr _clipNextBgm; // waits for the fade-out to end
};
