/*
 * Puts a forwarding channel and its player on one object; the player comes first because the clip
 * list is passed through it.
 */
#include "sound/BGMPlayer.h"

#include "engine/core/SceneObject.h"

BGMPlayer* BGMPlayer::AddTo(eng::SceneObject* object_, std::shared_ptr<SoundClipList> listClip_) {
    auto* channel = object_->AddComponent<BGMPlayer>();
    channel->_soundPlayer = BGMPlayerEngine::AddTo(object_);
    channel->SetAudioClipList(std::move(listClip_));
    return channel;
}
