/*
 * Passes a behaviour's switch and routine calls on to the current engine and its scheduler, so an
 * engine must be running.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    Engine::Current().SetBehaviourEnabled(this, enabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    Engine::Current().routines().Stop(handle);
    // Emptying the caller's handle makes a second stop through it harmless.
    handle = {};
}

void Behaviour::StopAllRoutines() {
    Engine::Current().routines().StopAll(this);
}

} // namespace eng
