#pragma once

#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

/// The framework object: runs frame routines for callers that have no behaviour of their own, or whose
/// behaviour may be switched off or destroyed before the routine ends. Kept across scene loads, so it
/// also outlives a reconnect.
class NexoSDK : public SingletonForSceneObject<NexoSDK> {
public:
    static constexpr const char* SDK_VERSION = "1.6.5";

    void NexoAwake() override;
    /// Starts a routine on the framework object.
    eng::RoutineHandle StartCoroutine(eng::Routine routine_);
};
