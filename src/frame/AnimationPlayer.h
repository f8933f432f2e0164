#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace eng {
class Animator;
class Animation;
class ParticleSystem;
} // namespace eng

/// Plays an animator state, a legacy clip or a particle system and calls back when it has finished.
/// The waits run on the framework object, so they survive the disabling of whoever asked.
class AnimationPlayer {
public:
    using Callback = std::function<void()>;

    /// Enables the animator and plays the state from its start, when the animator's object is active.
    static void PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_);
    /// The same, then `onComplete_` once the state's normalized time has passed 1 (or the animator went
    /// away or inactive).
    static eng::RoutineHandle PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_,
                                          Callback onComplete_);
    template <typename P>
    static eng::RoutineHandle PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_,
                                          std::function<void(P)> onComplete_, P param_) {
        return PlayMecanim(animator_, strAnimName_, [onComplete_ = std::move(onComplete_), param_]() {
            if (onComplete_) {
                onComplete_(param_);
            }
        });
    }
    static void StopMecanim(eng::Animator* animator_);
    /// Seconds into the current state of layer 0.
    [[nodiscard]] static float GetAnimatorTime(eng::Animator* animator_);

    static void PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_);
    static void PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_, Callback onComplete_);

    /// Activates the particle system's object and calls back once no particle is alive.
    static void PlayParticleSystem(eng::ParticleSystem* ps_, Callback onComplete_);

private:
    static eng::Routine CoWaitState(eng::Ref<eng::Animator> animator, Callback onComplete);
    static eng::Routine CoWaitLegacy(eng::Ref<eng::Animation> animation, Callback onComplete);
    static eng::Routine CoWaitParticles(eng::Ref<eng::ParticleSystem> ps, Callback onComplete);
};
