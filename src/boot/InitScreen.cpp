/*
 * Switches the start screen between its loading picture and its error panel, and wires the two
 * buttons. Awake connects the buttons and hides the panel; ShowError swaps the loading picture for
 * the panel and sets a flag that Awake respects, so the two may run in either order. PlayAni only
 * starts the entrance animation.
 */
#include "boot/InitScreen.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "frame/AnimationPlayer.h"
#include "ui/LocalizationText.h"

void InitScreen::Awake() {
    if (buttonRetry) {
        eng::Ref<InitScreen> self(this);
        // onRetry is read when the button is pressed, so it may be set or changed after Awake;
        // while it is empty a press does nothing.
        buttonRetry->AddListener([self] {
            if (self && self->onRetry) {
                self->onRetry();
            }
        });
    }
    if (buttonQuit) {
        buttonQuit->AddListener([] { eng::Application::Quit(); });
    }
    // A boot stopped before the screen first showed keeps its error.
    if (goError && !_bErrorShown) {
        goError->SetActive(false);
    }
}

void InitScreen::PlayAni() {
    if (aniInitScreen) {
        aniInitScreen->SetEnabled(true);
        AnimationPlayer::PlayMecanim(aniInitScreen.Get(), "init_screen");
    }
}

int InitScreen::MessageID(E_BootFailure eFailure_) {
    using Row = Table_stringtableRow;
    switch (eFailure_) {
    case E_BootFailure::NO_CONNECTION:
        return Row::BOOT_NO_CONNECTION;
    case E_BootFailure::FOLDER_NOT_WRITABLE:
        return Row::BOOT_FOLDER_NOT_WRITABLE;
    case E_BootFailure::BROKEN_TABLE:
        return Row::BOOT_BROKEN_TABLE;
    case E_BootFailure::NONE:
    case E_BootFailure::DAMAGED_FILES:
        break;
    }
    // NONE ends here with the damaged files, so a text ID comes back whatever the value.
    return Row::BOOT_DAMAGED_FILES;
}

void InitScreen::ShowError(E_BootFailure eFailure_) {
    if (goLoading) {
        goLoading->SetActive(false);
    }
    if (textError) {
        // The folder's text names the folder the player can mend.
        std::vector<std::string> arguments;
        if (eFailure_ == E_BootFailure::FOLDER_NOT_WRITABLE) {
            arguments.push_back(eng::Platform::persistentDataPath().string());
        }
        textError->SetStringTableID(MessageID(eFailure_), std::move(arguments));
    }
    _bErrorShown = true;
    if (goError) {
        goError->SetActive(true);
    }
}

bool InitScreen::IsShowingError() const {
    return goError && goError->activeSelf();
}
