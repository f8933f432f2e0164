/*
 * Lets a failed game go on for coins or for a rewarded advertisement. Both paths meet in Continue,
 * which marks the closing as a continue and hides the popup; ExecuteContinue is the step that
 * restarts play. The used-up state of the advertisement lives in a static flag of the retry base,
 * which the clear popup resets when it closes.
 */
#include "popups/PopupGameFail.h"

#include "data/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/GameConfig.h"
#include "game/Game.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupLack.h"
#include "services/ADMobManager.h"
#include "sound/SoundManager.h"

#include <string>

void PopupGameFail::NexoAwake() {
    PopupRetryBase::NexoAwake();
    buttonADContinue->AddListener(BindRef(this, &PopupGameFail::OnClickADContinue));
    buttonCoinContinue->AddListener(BindRef(this, &PopupGameFail::OnClickCoinContinue));
    textContinueCoin->SetText(std::to_string(GameConfig::CONTINUE_COIN));
}

void PopupGameFail::Show() {
    PopupRetryBase::Show();
    // Refreshed on each show, since the flag may have changed since the last one.
    groupADButton->interactable = !isShowContinueAD;
    groupADButton->alpha = isShowContinueAD ? DIMMED_ALPHA : 1.0f;
    SoundManager::Instance()->sfx()->Play(E_SFX::game_fail);
}

void PopupGameFail::OnClickADContinue() {
    if (isShowContinueAD) {
        return;
    }
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::POPUP_GAME_FAIL,
                                             BindRef(this, &PopupGameFail::OnRewardedContinue));
}

void PopupGameFail::OnRewardedContinue() {
    // Set only when the reward arrives, so an advertisement that gives none leaves the offer open.
    isShowContinueAD = true;
    Continue();
}

void PopupGameFail::OnClickCoinContinue() {
    // Holding exactly the price is enough; with less, this popup stays open behind the other.
    if (UserInfo::Instance()->coin() < GameConfig::CONTINUE_COIN) {
        PopupLack::Open(PopupLack::E_Type::COIN);
        return;
    }
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->ConsumeCoin(GameConfig::CONTINUE_COIN);
    } else {
        UserInfo::Instance()->ConsumeCoin(GameConfig::CONTINUE_COIN);
    }
    Continue();
}

void PopupGameFail::Continue() {
    SoundManager::Instance()->sfx()->Play(E_SFX::game_continue);
    // Set before Hide, so the closing already sees the choice.
    _bContinue = true;
    Hide();
}

void PopupGameFail::ExecuteContinue() {
    Game::Instance()->ContinueGame();
}
