/*
 * Switches a tab between its two looks, one on and the other off, and reads the choice back from
 * the chosen look's own active flag.
 */
#include "lobby/LobbyButton.h"

#include "engine/core/SceneObject.h"

void LobbyButton::Select(bool b_) {
    goSelect->SetActive(b_);
    goUnselect->SetActive(!b_);
}

bool LobbyButton::IsSelected() const {
    return goSelect->activeSelf();
}
