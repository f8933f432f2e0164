/*
 * Hands effect requests to two players that share one clip list, so a file read for one is there
 * for both. Ordinary effects pass a once-per-frame check here.
 */
#include "sound/SFXPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

SFXPlayer* SFXPlayer::AddTo(eng::SceneObject* object_, std::shared_ptr<SoundClipList> listClip_) {
    auto* channel = object_->AddComponent<SFXPlayer>();
    channel->_soundPlayer = SFXPlayerEngine::AddTo(object_);
    channel->_soundPlayerEngine = SFXPlayerEngine::AddTo(object_);
    // With the default of 0, an effect asked for in a frame numbered 0 would be dropped as a
    // repeat.
    channel->_arrPlayedFrame.fill(-1);
    channel->SetAudioClipList(listClip_);
    return channel;
}

void SFXPlayer::SetMute(bool bMute_) {
    _soundPlayer->SetMute(bMute_);
    _soundPlayerEngine->SetMute(bMute_);
}

void SFXPlayer::Play(E_SFX eSFX_) {
    const int value = static_cast<int>(eSFX_);
    // Keeps NONE (-1) and other values outside 0 to 11 from indexing the frame array.
    if (value < 0 || value >= SFX_COUNT) {
        return;
    }
    std::int64_t& playedFrame = _arrPlayedFrame[static_cast<std::size_t>(value)];
    const std::int64_t frame = eng::Time::frameCount();
    if (playedFrame == frame) {
        return;
    }
    // Each effect has its own entry, so different effects can still sound in the same frame.
    playedFrame = frame;
    _soundPlayer->Play(eSFX_);
}

void SFXPlayer::SetAudioClipList(const std::shared_ptr<SoundClipList>& listClip_) {
    _soundPlayer->SetAudioClipList(listClip_);
    _soundPlayerEngine->SetAudioClipList(listClip_);
}
