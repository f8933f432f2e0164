/*
 * Keeps its object across scene loads and runs callers' routines on it.
 */
#include "frame/NexoSDK.h"

void NexoSDK::NexoAwake() {
    eng::DontDestroyOnLoad(gameObject());
}

eng::RoutineHandle NexoSDK::StartCoroutine(eng::Routine routine_) {
    return StartRoutine(std::move(routine_));
}
