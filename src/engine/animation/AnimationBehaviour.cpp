/*
 * Ties going live to registration with the animation system: registering comes before the start
 * hook, and unregistering before the stop hook.
 */
#include "engine/animation/AnimationBehaviour.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace eng {

void AnimationBehaviour::OnEnable() {
    Engine::Current().GetSystem<AnimationSystem>().Register(*this);
    OnStartAnimating();
}

void AnimationBehaviour::OnDisable() {
    if (_system) {
        _system->Unregister(*this);
    }
    OnStopAnimating();
}

} // namespace eng
