#pragma once

#include "engine/core/AsyncOperation.h"

#include <functional>
#include <string>

namespace eng {

/// Scenes by name on the current engine. A scene is a builder that makes its objects (inside a build
/// scope). Loading replaces every object not kept across loads; it happens at the end of the frame.
class SceneManager {
public:
    /// Registers (or replaces) the builder of a scene.
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    /// Loads a scene at the end of this frame; false (logged) for an unknown name.
    static bool LoadScene(const std::string& name);
    /// The same, awaitable: done once the new scene is built. Null for an unknown name.
    [[nodiscard]] static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    /// The name of the scene loaded last (empty before any load).
    [[nodiscard]] static const std::string& GetActiveSceneName();
};

} // namespace eng
