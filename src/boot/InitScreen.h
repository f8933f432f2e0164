#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace eng {
class Animator;
class SceneObject;
class Text;
class Button;
} // namespace eng

/// The start screen shown while the game boots: the game's name, a motif, a loading indicator, and —
/// when a boot step fails — the reason with retry and quit buttons.
class InitScreen : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> aniInitScreen;
    eng::Ref<eng::SceneObject> goLoading;
    eng::Ref<eng::SceneObject> goError;
    eng::Ref<eng::Text> textError;
    eng::Ref<eng::Button> buttonRetry;
    eng::Ref<eng::Button> buttonQuit;
    eng::Ref<eng::Text> textRetry;
    eng::Ref<eng::Text> textQuit;
    /// What Retry does (the container's full reset); set by whoever shows the screen.
    std::function<void()> onRetry;

    /// Enables the animator and plays "init_screen".
    void PlayAni();
    /// Shows that the boot stopped, in the player's language, with the reason below and retry (a reset of
    /// the application) and quit.
    void ShowError(const std::string& strMessage_);
    [[nodiscard]] bool IsShowingError() const;

protected:
    void Awake() override;
};
