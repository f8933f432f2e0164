#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sound/BGMPlayerEngine.h"

#include <memory>

/// The music channel as the game sees it.
class BGMPlayer : public eng::Behaviour {
public:
    /// Adds the channel and its player to the object, playing from the list.
    static BGMPlayer* AddTo(eng::SceneObject* object_, std::shared_ptr<SoundClipList> listClip_);

    [[nodiscard]] bool mute() const { return _soundPlayer->mute(); }
    void SetMute(bool bMute_) { _soundPlayer->SetMute(bMute_); }
    void Play(E_BGM eBGM_) { _soundPlayer->Play(eBGM_); }
    void Stop() { _soundPlayer->Stop(); }
    void SetAudioClipList(std::shared_ptr<SoundClipList> listClip_) {
        _soundPlayer->SetAudioClipList(std::move(listClip_));
    }
    [[nodiscard]] BGMPlayerEngine* player() const { return _soundPlayer.Get(); }

private:
    eng::Ref<BGMPlayerEngine> _soundPlayer;
};
