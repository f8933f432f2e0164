/*
 * Turns key presses into column taps and the pad's start button into a pause, and ignores them all
 * while a tutorial is shown.
 */
#include "game/GameKeyInput.h"

#include "engine/input/InputSystem.h"
#include "game/Game.h"
#include "game/TutorialManager.h"

void GameKeyInput::Update() {
    // The keys stand for taps, and a tutorial's dim takes every tap.
    if (TutorialManager::HasInstance() && TutorialManager::Instance()->isShown()) {
        return;
    }
    Game* game = Game::Instance();
    for (std::size_t column = 0; column < COLUMN_KEYS.size(); ++column) {
        // Two keys of one column pressed in the same frame count as two taps.
        for (const eng::KeyCode key : COLUMN_KEYS[column]) {
            if (eng::Input::GetKeyDown(key)) {
                game->OnClickButton(static_cast<int>(column));
            }
        }
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::GamepadStart)) {
        game->Pause();
    }
}
