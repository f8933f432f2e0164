#include "frame/NexoSDK.h"

#include "engine/core/Time.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/SceneLoader.h"

void NexoSDK::NexoAwake() {
    eng::DontDestroyOnLoad(gameObject());
}

eng::RoutineHandle NexoSDK::StartCoroutine(eng::Routine routine_) {
    return StartRoutine(std::move(routine_));
}

void NexoSDK::Initialize(Callback onComplete_, FailureCallback onFailed_) {
    eng::Time::SetFixedDeltaTime(GameConfig::fixedDeltaTime);
    SceneLoader().LoadAll();
    _onComplete = std::move(onComplete_);
    _onFailed = std::move(onFailed_);
    SetCDNServer();
}

void NexoSDK::SetCDNServer() {
    // The content bundles come next; the boot waits here until the bundle manager reports.
    Debug::Log("boot: waiting for the asset-bundle manager");
}
