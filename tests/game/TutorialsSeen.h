#pragma once

#include "data/PlayerPrefsManager.h"
#include "game/TutorialManager.h"

namespace game_test {

/// Marks every tutorial seen for the bound player, so a test of the screens is not stopped by one.
inline void MarkTutorialsSeen() {
    for (int nType = 0; nType < TutorialManager::TYPE_COUNT; ++nType) {
        PlayerPrefsManager::SetInt(TutorialManager::KeyOf(static_cast<TutorialManager::E_Type>(nType)),
                                   TutorialManager::SHOWN);
    }
}

/// Forgets them again: the player has seen none.
inline void ForgetTutorialsSeen() {
    for (int nType = 0; nType < TutorialManager::TYPE_COUNT; ++nType) {
        PlayerPrefsManager::DeleteKey(TutorialManager::KeyOf(static_cast<TutorialManager::E_Type>(nType)));
    }
}

} // namespace game_test
