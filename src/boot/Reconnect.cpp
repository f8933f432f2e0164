/*
 * Lets one frame pass after the relay scene starts, then loads the container scene asynchronously.
 */
#include "boot/Reconnect.h"

#include "engine/core/SceneManager.h"
#include "frame/SceneLoader.h"

void Reconnect::Start() {
    StartRoutine(CoLoadContainer());
}

eng::Routine Reconnect::CoLoadContainer() {
    co_await eng::NextFrame{};
    co_await eng::SceneManager::LoadSceneAsync(SceneLoader::CONTAINER);
}
