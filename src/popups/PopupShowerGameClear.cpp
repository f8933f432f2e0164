/*
 * Shows the coins won in the shower game and offers the same amount again for an advertisement.
 * SetData must come before OnShow, which marks the game cleared and sends the won coins flying.
 * Closing by either button leads to OnHide, and that closes the game itself.
 */
#include "popups/PopupShowerGameClear.h"

#include "bonus/PixelShowerGame.h"
#include "bonus/RewardedAdLink.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/Utility.h"
#include "game/EffectManager.h"
#include "sound/SoundManager.h"

#include <string>

void PopupShowerGameClear::NexoAwake() {
    buttonAD->AddListener(BindRef(this, &PopupShowerGameClear::OnClickAD));
    buttonOK->AddListener(BindRef(this, &PopupShowerGameClear::Hide));
}

void PopupShowerGameClear::SetData(int nCoin_) {
    _nCoin = nCoin_;
    // The advertisement pays as much as the win, so 30 coins won can become 60.
    _nADCoin = nCoin_;
    textCoin->SetText("0");
    Utility::AnimateNumber(textCoin.Get(), 0, _nCoin);
    textADCoin->SetText("+" + std::to_string(_nADCoin));
    SoundManager::Instance()->sfx()->Play(E_SFX::shower_game_clear);
}

void PopupShowerGameClear::OnShow() {
    AnimatorPopup::OnShow();
    ExecuteOnShow();
}

void PopupShowerGameClear::ExecuteOnShow() {
    PixelShowerGame::Instance()->ExecuteCleared();
    EffectManager::Instance()->TakeGoods(IconPosition(), EffectTakeGoods::E_Type::COIN, _nCoin);
}

eng::Vector2 PopupShowerGameClear::IconPosition() const {
    const eng::Vector3 at = transIcon->position();
    return {at.x, at.y};
}

void PopupShowerGameClear::OnClickAD() {
    RewardedAdLink::Instance()->ShowRewardAD(AD_PLACEMENT, BindRef(this, &PopupShowerGameClear::OnRewarded));
}

void PopupShowerGameClear::OnRewarded() {
    EffectManager::Instance()->TakeGoods(IconPosition(), EffectTakeGoods::E_Type::COIN_AD, _nADCoin);
    // Calls the base close directly, since this class's Hide would also clear the extra amount.
    AnimatorPopup::Hide();
}

void PopupShowerGameClear::Hide() {
    if (IsHide()) {
        return;
    }
    AnimatorPopup::Hide();
    // Once the popup is closed without the advertisement, a reward arriving later carries 0 coins.
    _nADCoin = 0;
}

void PopupShowerGameClear::OnHide() {
    AnimatorPopup::OnHide();
    OnHideDoSomeThing();
}

void PopupShowerGameClear::OnHideDoSomeThing() {
    PixelShowerGame::Instance()->Close();
}
