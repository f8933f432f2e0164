/*
 * Shows whether the bonus stage is due and passes a press on to the owner's callback only while it
 * is.
 */
#include "lobby/PixelShower.h"

#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/GameConfig.h"
#include "lobby/LevelThumb.h"

void PixelShower::NexoAwake() {
    LevelThumbBase::NexoAwake();
    buttonStart->AddListener([this] { OnClickStart(); });
}

bool PixelShower::SetData() {
    const bool bCurrent = IsCurrent();
    goCurrent->SetActive(bCurrent);
    canvasGroup->alpha = bCurrent ? 1.0f : DIMMED_ALPHA;
    return !bCurrent;
}

// A cleared level of 0 also divides evenly, so the last thumbnail must be unlocked as well.
bool PixelShower::IsCurrent() const {
    UserInfo* user = UserInfo::Instance();
    return user->currentSection() == user->selectSection() &&
           user->clearedLevel() % GameConfig::LEVEL_PER_SECTION == 0 && !levelThumbLast->isLock() &&
           user->clearedBonusStage() == 0;
}

void PixelShower::OnClickStart() {
    if (IsCurrent() && delegateClickStart) {
        delegateClickStart();
    }
}
