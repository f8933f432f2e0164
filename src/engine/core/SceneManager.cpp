/*
 * Forwards scene registration and load requests to the current engine and keeps no state of its
 * own.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace eng {

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name) {
    return Engine::Current().RequestSceneLoad(name);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    // The completion callback holds a shared reference too, so the operation survives until it
    // finishes even if the caller drops it.
    auto operation = std::make_shared<AsyncOperation>();
    if (!Engine::Current().RequestSceneLoad(name, [operation] { operation->Finish(); })) {
        return nullptr;
    }
    return operation;
}

const std::string& SceneManager::GetActiveSceneName() {
    return Engine::Current().ActiveSceneName();
}

} // namespace eng
