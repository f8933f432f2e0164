/*
 * Opening goes through the popup manager, which shows the popup before SetData picks the heart or
 * coin layout. The ad button asks for a rewarded ad, and its reward lands in OnRewardedHeart,
 * which looks at _onRewardHeart to decide where the heart goes. Hide empties that field, so a
 * continuation does not outlive a closing through Hide.
 */
#include "popups/PopupLack.h"

#include "data/LifeManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "game/EffectManager.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupManager.h"
#include "services/ADMobManager.h"
#include "sound/SoundManager.h"

#include <utility>

PopupLack* PopupLack::Open(E_Type eType_, Action onRewardHeart_) {
    auto* popup = PopupManager::Instance()->Show<PopupLack>(E_Resource::PopupLack);
    if (popup && onRewardHeart_) {
        popup->SetData(eType_, std::move(onRewardHeart_));
    } else if (popup) {
        popup->SetData(eType_);
    }
    return popup;
}

void PopupLack::NexoAwake() {
    buttonHeartShop->AddListener(BindRef(this, &PopupLack::OnClickShop));
    buttonCoinShop->AddListener(BindRef(this, &PopupLack::OnClickShop));
    buttonHeartCancel->AddListener(BindRef(this, &PopupLack::Hide));
    buttonCoinCancel->AddListener(BindRef(this, &PopupLack::Hide));
    buttonHeartAD->AddListener(BindRef(this, &PopupLack::OnClickHeartAD));
}

void PopupLack::SetData(E_Type eType_) {
    _eType = eType_;
    goHeart->SetActive(eType_ == E_Type::HEART);
    goCoin->SetActive(eType_ == E_Type::COIN);
    SoundManager::Instance()->sfx()->Play(E_SFX::lack);
}

void PopupLack::SetData(E_Type eType_, Action onRewardHeart_) {
    if (eType_ != E_Type::HEART) {
        return;
    }
    SetData(eType_);
    _onRewardHeart = std::move(onRewardHeart_);
}

void PopupLack::Hide() {
    // A reward that arrives after this finds no continuation and takes the flying heart path
    // instead.
    _onRewardHeart = {};
    AnimatorPopup::Hide();
}

void PopupLack::OnClickShop() {
    Hide();
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->MoveToShop();
    }
}

void PopupLack::OnClickHeartAD() {
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::POPUP_LACK,
                                             BindRef(this, &PopupLack::OnRewardedHeart));
}

void PopupLack::OnRewardedHeart() {
    // The continuation is moved out first because Hide clears the field; the local copy stays
    // valid even if the continuation itself closes the popup.
    if (Action onRewardHeart = std::exchange(_onRewardHeart, {})) {
        // The heart is added before the continuation runs, so a retry or start that spends one
        // finds it there.
        LifeManager::Instance()->Increase(1);
        onRewardHeart();
    } else {
        const eng::Vector3 at = goHeartIcon->transform()->position();
        EffectManager::Instance()->TakeGoods({at.x, at.y}, EffectTakeGoods::E_Type::HEART, 1);
    }
    Hide();
}
