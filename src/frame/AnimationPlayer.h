#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <type_traits>

namespace eng {
class Animator;
class Animation;
class ParticleSystem;
} // namespace eng

/// Plays an animator state, a legacy clip or a particle system and calls back when it has finished.
/// The waits run on the framework object, so they survive the disabling of whoever asked and a scene
/// load; they hold their target by weak reference, and a target that is destroyed or stops being live
/// ends the wait, so every completion runs exactly once. A completion that reaches a screen should be
/// bound with `BindRef`: the screen may be gone by then.
class AnimationPlayer {
public:
    using Callback = std::function<void()>;

    /// Enables the animator and plays the state from its start, when the animator's object is active.
    static void PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_);
    /// The same, then `onComplete_` once the state's normalized time has passed 1, or the animator was
    /// destroyed, stopped (StopMecanim) or its object went inactive.
    static eng::RoutineHandle PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_,
                                          Callback onComplete_);
    template <typename P>
    static eng::RoutineHandle PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_,
                                          std::function<void(P)> onComplete_, P param_) {
        static_assert(!(std::is_pointer_v<P> &&
                        std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<P>>>),
                      "the parameter waits for frames: pass an eng::Ref, not a raw pointer");
        return PlayMecanim(animator_, strAnimName_, [onComplete_ = std::move(onComplete_), param_]() {
            if (onComplete_) {
                onComplete_(param_);
            }
        });
    }
    /// Disables the animator: its pose stays, and a wait on it ends.
    static void StopMecanim(eng::Animator* animator_);
    /// Seconds into the current state of layer 0.
    [[nodiscard]] static float GetAnimatorTime(eng::Animator* animator_);

    static void PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_);
    /// Plays the clip, then `onComplete_` once it no longer plays (at once when it could not start, for
    /// an inactive or missing component; a destroyed or deactivated one stops playing).
    static void PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_, Callback onComplete_);

    /// Activates the particle system's object and calls back once the system is no longer alive (at
    /// once when it cannot come alive, under an inactive parent; going inactive or destroyed clears it).
    static void PlayParticleSystem(eng::ParticleSystem* ps_, Callback onComplete_);

private:
    static eng::Routine CoWaitState(eng::Ref<eng::Animator> animator, Callback onComplete);
    static eng::Routine CoWaitLegacy(eng::Ref<eng::Animation> animation, Callback onComplete);
    static eng::Routine CoWaitParticles(eng::Ref<eng::ParticleSystem> ps, Callback onComplete);
};
