/*
 * Writes a tween's settings to its record in the `TweenSystem`, found by id, so copies of a handle
 * change the same tween. Without a system the setters change nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace eng {

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetEase(_id, ease);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetLoops(_id, loops, type);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetTarget(_id, target);
    }
    return *this;
}

} // namespace eng
