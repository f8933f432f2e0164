#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;
class Transform;

/// The playhead of one clip on one animated hierarchy: its time, the events it passes and the pose it
/// writes. Used by Animator layers and the legacy Animation component. Targets are found by path once
/// and kept as weak references; a target that is gone is looked up again, and skipped while missing.
class ClipPlayer {
public:
    /// Starts a clip (null = play nothing but still keep time) at `time` seconds.
    void Start(AnimationClipPtr clip, double time);
    /// Forgets the clip and the time.
    void Clear();

    /// The clip playing, or null.
    [[nodiscard]] const AnimationClipPtr& clip() const { return _clip; }
    /// Seconds since the clip started (not wrapped for a looping clip).
    [[nodiscard]] double time() const { return _time; }

    /// Moves the playhead by `delta` seconds, fires the events passed on `owner`'s object, then writes the
    /// pose under it. Stops firing when a callback restarts this player; stops altogether once `owner`
    /// is no longer live.
    void Advance(double delta, const Behaviour& owner);
    /// Writes the pose at the current time on the hierarchy under `root`.
    void Apply(Transform& root);

private:
    enum class TargetKind : std::uint8_t { None, Transform, Graphic, Sprite, Group, Object };
    struct Binding {
        Ref<Object> target;
        TargetKind kind = TargetKind::None;
    };

    [[nodiscard]] static Binding Resolve(Transform& root, const AnimationTrack& track);
    static void Write(const Binding& binding, AnimatedProperty property, float value);

    AnimationClipPtr _clip;
    double _time = 0.0;
    bool _fresh = false;
    std::uint32_t _generation = 0; // changes with every Start, so callbacks that restart are noticed
    std::vector<Binding> _bindings;
};

} // namespace eng
