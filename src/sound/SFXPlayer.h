#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sound/SFXPlayerEngine.h"

#include <array>
#include <cstdint>
#include <memory>

/// The effect channel as the game sees it: two effect players sharing one clip list, the first for
/// effects and clips asked for by play (each effect at most once a frame), the second for jingles and
/// loops.
class SFXPlayer : public eng::Behaviour {
public:
    /// Adds the channel and its two players to the object, playing from the list.
    static SFXPlayer* AddTo(eng::SceneObject* object_, std::shared_ptr<SoundClipList> listClip_);

    /// The first player's flag.
    [[nodiscard]] bool mute() const { return _soundPlayer->mute(); }
    /// Mutes or unmutes both players.
    void SetMute(bool bMute_);
    /// Plays an effect once; asked again in the same frame, it does not play again.
    void Play(E_SFX eSFX_);
    /// Plays a clip once (a skin's tap sound); clips overlap freely.
    void Play(const eng::AudioClipPtr& clip_) { _soundPlayer->Play(clip_); }
    /// Plays an effect once on the second player, however often it is asked.
    void PlayJingle(E_SFX eSFX_) { _soundPlayerEngine->Play(eSFX_); }
    void PlayLoop(E_SFX eSFX_) { _soundPlayerEngine->PlayLoop(eSFX_); }
    void StopLoop(E_SFX eSFX_) { _soundPlayerEngine->StopLoop(eSFX_); }
    [[nodiscard]] bool IsLooping(E_SFX eSFX_) const { return _soundPlayerEngine->IsLooping(eSFX_); }
    void SetAudioClipList(const std::shared_ptr<SoundClipList>& listClip_);

private:
    eng::Ref<SFXPlayerEngine> _soundPlayer;
    eng::Ref<SFXPlayerEngine> _soundPlayerEngine;
    std::array<std::int64_t, SFX_COUNT> _arrPlayedFrame{}; // frame of each effect's last play
};
