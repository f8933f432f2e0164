/*
 * Keeps a list of named clips and plays one of them at a time through a single clip player. The
 * play calls resolve to an index in that list, which marks what is playing, while the player holds
 * the clip and its time. Each frame's advance moves the player and then decides whether a
 * non-looping clip has ended. Becoming live can start the default clip, and ceasing to be live
 * stops playback.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"

#include <utility>

namespace eng {

namespace {
constexpr const char* kAnimationModule = "eng.Animation";
} // namespace

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) {
        Log::Error(kAnimationModule, "'" + this->name() + "' got no clip to add");
        return;
    }
    if (name.empty()) {
        name = clip->name();
    }
    // Replacing in place keeps every index stable, so the playing index still refers to the same
    // entry.
    if (const int index = IndexOf(name); index >= 0) {
        _clips[static_cast<std::size_t>(index)].clip = std::move(clip);
        return;
    }
    _clips.push_back({std::move(name), std::move(clip)});
}

// The clip joins the list only when its name is free, because Play() looks the default up there.
void Animation::SetClip(AnimationClipPtr clip) {
    _defaultClip = clip;
    if (clip && IndexOf(clip->name()) < 0) {
        AddClip(std::move(clip));
    }
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? _clips[static_cast<std::size_t>(index)].clip : nullptr;
}

int Animation::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animation::Play() {
    if (!_defaultClip) {
        return false;
    }
    // The default is matched by pointer, not by name.
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].clip == _defaultClip) {
            return PlayIndex(static_cast<int>(i));
        }
    }
    return false;
}

bool Animation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error(kAnimationModule, "'" + this->name() + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    return PlayIndex(index);
}

bool Animation::PlayIndex(int index) {
    if (!IsLive()) {
        return false;
    }
    _playing = index;
    _player.Start(_clips[static_cast<std::size_t>(index)].clip, 0.0);
    return true;
}

void Animation::Stop() {
    _playing = -1;
    _player.Clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playing >= 0 && _clips[static_cast<std::size_t>(_playing)].name == name;
}

void Animation::Advance(float deltaTime) {
    if (_playing < 0) {
        return;
    }
    // Holding a copy of the pointer keeps the clip alive while callbacks run, and lets the check
    // below notice a change of clip.
    const AnimationClipPtr clip = _player.clip();
    _player.Advance(deltaTime, *this);
    // A callback may have stopped or restarted playback; only the clip that ran this advance may end.
    if (_player.clip() == clip && !clip->isLooping() && _player.time() >= clip->length() && IsLive()) {
        Stop();
    }
}

void Animation::OnStartAnimating() {
    if (playAutomatically) {
        Play();
    }
}

void Animation::OnStopAnimating() {
    Stop();
}

} // namespace eng
