/*
 * Decides when the next-section entry is due and switches its button.
 */
#include "lobby/NextSection.h"

#include "data/UserInfo.h"
#include "engine/ui/Button.h"
#include "frame/GameConfig.h"
#include "lobby/LevelThumb.h"

// Zero cleared levels also leave no remainder, so the other conditions must hold off a fresh
// player.
bool NextSection::IsCurrent() const {
    UserInfo* user = UserInfo::Instance();
    return user->clearedLevel() % GameConfig::LEVEL_PER_SECTION == 0 &&
           user->currentSection() == user->selectSection() && !pixelShower->isCurrent() &&
           !levelThumbFirst->isCurrent() && user->clearedBonusStage() == 1;
}

void NextSection::EnableButton(bool b_) {
    buttonStart->interactable = b_;
}
