#pragma once

#include "engine/core/Behaviour.h"

#include <cstddef>

namespace eng {

class AnimationSystem;

/// Base of the components the animation system advances once per frame (animators, legacy animations,
/// particle systems, trails): registered while live, so a disabled or inactive one does not advance.
class AnimationBehaviour : public Behaviour {
public:
    /// Advance with the unscaled frame time (keeps playing while the time scale is 0).
    bool useUnscaledTime = false;

protected:
    /// Which group of the frame's animation pass the component runs in; groups run in this order, so
    /// emitters and trails see the positions animators wrote in the same frame.
    enum class AnimationGroup { Animators, Animations, Particles, Trails };

    explicit AnimationBehaviour(AnimationGroup group) : _group(group) {}

    /// One frame's advance by `deltaTime` seconds; called only while live.
    virtual void Advance(float deltaTime) = 0;
    /// Runs after the component becomes live and is registered.
    virtual void OnStartAnimating() {}
    /// Runs after the component stops being live and is unregistered.
    virtual void OnStopAnimating() {}

private:
    friend class AnimationSystem;

    void OnEnable() final;
    void OnDisable() final;

    AnimationGroup _group;
    AnimationSystem* _system = nullptr;
    std::size_t _slot = 0;
};

} // namespace eng
