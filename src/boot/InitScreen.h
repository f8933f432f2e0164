#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "frame/E_BootFailure.h"

#include <functional>

namespace eng {
class Animator;
class SceneObject;
class Button;
} // namespace eng
class LocalizationText;

/// The start screen shown while the game boots: the game's name, a motif, a loading indicator, and —
/// when a boot step fails — what kind of problem stopped it, with retry and quit buttons. Every text on
/// it is a string-table text that the program also has built in.
class InitScreen : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> aniInitScreen;
    eng::Ref<eng::SceneObject> goLoading;
    eng::Ref<eng::SceneObject> goError;
    eng::Ref<LocalizationText> textError;
    eng::Ref<eng::Button> buttonRetry;
    eng::Ref<eng::Button> buttonQuit;
    /// What Retry does (the container's full reset); set by whoever shows the screen.
    std::function<void()> onRetry;

    /// Enables the animator and plays "init_screen".
    void PlayAni();
    /// Shows, in the player's language, what kind of problem stopped the boot, with retry (a reset of
    /// the application) and quit.
    void ShowError(E_BootFailure eFailure_);
    [[nodiscard]] bool IsShowingError() const;
    /// The string-table text that tells the player about a kind of failure.
    [[nodiscard]] static int MessageID(E_BootFailure eFailure_);

protected:
    void Awake() override;

private:
    bool _bErrorShown = false;
};
