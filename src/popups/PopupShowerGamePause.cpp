/*
 * Sends the resume button and the back key through one handler, which resumes the stage and then
 * hides the popup.
 */
#include "popups/PopupShowerGamePause.h"

#include "bonus/PixelShowerGame.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"

void PopupShowerGamePause::NexoAwake() {
    buttonResume->AddListener(BindRef(this, &PopupShowerGamePause::OnClickResume));
}

void PopupShowerGamePause::AndroidBackButton() {
    OnClickResume();
}

void PopupShowerGamePause::OnClickResume() {
    PixelShowerGame::Instance()->Resume();
    Hide();
}
