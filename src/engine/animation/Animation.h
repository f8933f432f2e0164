#pragma once

#include "engine/animation/AnimationBehaviour.h"
#include "engine/animation/ClipPlayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The legacy animation component: named clips played one at a time on its object's hierarchy. A clip
/// that does not loop writes its last pose and stops playing once its length has passed. Stopping keeps
/// the pose; the component stops when it stops being live.
class Animation final : public AnimationBehaviour {
public:
    /// An empty component; add clips before playing.
    Animation() : AnimationBehaviour(AnimationGroup::Animations) {}

    /// Adds a clip under a name (empty = the clip's own name); a name already held is replaced.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    /// The default clip (added under its name if missing); played by Play() and when becoming live.
    void SetClip(AnimationClipPtr clip);
    /// The default clip, or null.
    [[nodiscard]] const AnimationClipPtr& clip() const { return _defaultClip; }
    /// The clip held under a name, or null.
    [[nodiscard]] AnimationClipPtr GetClip(std::string_view name) const;
    /// Number of named clips held.
    [[nodiscard]] int GetClipCount() const { return static_cast<int>(_clips.size()); }

    /// Plays the default clip from its start; false when there is none or the component is not live.
    bool Play();
    /// Plays a named clip from its start, stopping any other; false (logged for an unknown name) when
    /// it cannot play.
    bool Play(std::string_view name);
    /// Stops playing; the pose stays where it is.
    void Stop();

    /// Whether any clip is playing.
    [[nodiscard]] bool IsPlaying() const { return _playing >= 0; }
    /// Whether the clip of that name is playing.
    [[nodiscard]] bool IsPlaying(std::string_view name) const;

    /// Plays the default clip whenever the component becomes live.
    bool playAutomatically = true;

protected:
    void Advance(float deltaTime) override;
    void OnStartAnimating() override;
    void OnStopAnimating() override;

private:
    struct NamedClip {
        std::string name;
        AnimationClipPtr clip;
    };

    [[nodiscard]] int IndexOf(std::string_view name) const;
    bool PlayIndex(int index);

    std::vector<NamedClip> _clips;
    AnimationClipPtr _defaultClip;
    ClipPlayer _player;
    int _playing = -1; // index into _clips, -1 when stopped
};

} // namespace eng
