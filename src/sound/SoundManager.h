#pragma once

#include "frame/SingletonForSceneObject.h"
#include "sound/BGMPlayer.h"
#include "sound/SFXPlayer.h"

/// Owns the game's two channels, music and effects, on one object kept across scene loads (so the clips
/// read stay read, and the music fades out through a reconnect). While it exists every kit button plays
/// `E_SFX::button` before its own listeners.
class SoundManager : public SingletonForSceneObject<SoundManager> {
public:
    /// Applies the stored "sound" setting to both channels and stops the music on a reconnect. The boot
    /// calls it once per start.
    void Initialize();
    /// The sound switch: mutes or unmutes the effects only (the music keeps its flag) and stores it.
    void SetEffectsOn(bool bOn_);

    /// The music channel, made on first use.
    [[nodiscard]] BGMPlayer* bgm();
    /// The effect channel, made on first use.
    [[nodiscard]] SFXPlayer* sfx();

    void NexoAwake() override;
    void Term() override;

private:
    eng::Ref<BGMPlayer> _bgm;
    eng::Ref<SFXPlayer> _sfx;
};
