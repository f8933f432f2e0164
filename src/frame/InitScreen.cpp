/*
 * Runs the start screen's loading and error views. Awake wires the two buttons and hides the error
 * panel, and ShowError later swaps the loading view for that panel. Each scene reference is tested
 * before use, so a screen lacking some of them still works.
 */
#include "frame/InitScreen.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/Container.h"
#include "frame/Debug.h"

void InitScreen::Awake() {
    if (buttonRetry) {
        buttonRetry->AddListener([] { Container::Instance()->Reconnect(); });
    }
    if (buttonQuit) {
        buttonQuit->AddListener([] { eng::Application::Quit(); });
    }
    if (goError) {
        goError->SetActive(false);
    }
}

void InitScreen::PlayAni() {
    if (aniInitScreen) {
        aniInitScreen->SetEnabled(true);
        AnimationPlayer::PlayMecanim(aniInitScreen.Get(), "init_screen");
    }
}

void InitScreen::ShowError(const std::string& strMessage_) {
    Debug::LogError("boot stopped: " + strMessage_);
    if (goLoading) {
        goLoading->SetActive(false);
    }
    if (textError) {
        textError->SetText(strMessage_);
    }
    if (goError) {
        goError->SetActive(true);
    }
}

bool InitScreen::IsShowingError() const {
    // Reads the panel's own flag, so it stays true even if a parent is inactive.
    return goError && goError->activeSelf();
}
