/*
 * Makes closing mean resuming by setting _bContinue as soon as the popup shows.
 */
#include "popups/PopupGamePause.h"

#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "game/Game.h"

void PopupGamePause::NexoAwake() {
    PopupRetryBase::NexoAwake();
    buttonResume->AddListener(BindRef(this, &PopupGamePause::OnClickResume));
}

void PopupGamePause::Show() {
    PopupRetryBase::Show();
    // Set after the base call, so the base's Show cannot overwrite it.
    _bContinue = true;
}

void PopupGamePause::OnClickResume() {
    _bContinue = true;
    Hide();
}

void PopupGamePause::ExecuteContinue() {
    Game::Instance()->Resume();
}
