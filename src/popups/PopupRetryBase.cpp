/*
 * Decides how a fail or pause popup ends: continue the game, go home, or replay for a heart. Hide
 * picks between the first two by `_bContinue`, while a retry goes through ExecuteRetry and
 * OnRetryHeartPlayed and never through Hide. Both paths end in Close, which takes the goods bar
 * off before the animated close.
 */
#include "popups/PopupRetryBase.h"

#include "data/LifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "lobby/TopGoodsUI.h"
#include "popups/CoverManager.h"
#include "popups/PopupLack.h"
#include "ui/DecreaseHeartManager.h"

void PopupRetryBase::NexoAwake() {
    buttonHome->AddListener(BindRef(this, &PopupRetryBase::OnClickHome));
    buttonRetry->AddListener(BindRef(this, &PopupRetryBase::ExecuteRetry));
}

void PopupRetryBase::Show() {
    AnimatorPopup::Show();
    // Each show starts with closing meaning home; continuing has to be chosen again while the
    // popup is open.
    _bContinue = false;
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->Attach(transform());
    }
}

void PopupRetryBase::Hide() {
    if (IsHide()) {
        return;
    }
    if (_bContinue) {
        ExecuteContinue();
    } else {
        isShowContinueAD = false;
        GameLoading::Instance()->ShowFromGame(-1, -1);
    }
    Close();
}

void PopupRetryBase::Close() {
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->Detach(transform());
    }
    AnimatorPopup::Hide();
}

void PopupRetryBase::OnClickHome() {
    _bContinue = false;
    Hide();
}

void PopupRetryBase::ExecuteRetry() {
    _bContinue = false;
    LifeManager* life = LifeManager::Instance();
    // The lack popup is handed this same method, so the heart count is checked again on the way
    // back.
    if (life->currentLife() < 1) {
        // A heart earned there retries at once.
        PopupLack::Open(PopupLack::E_Type::HEART, BindRef(this, &PopupRetryBase::ExecuteRetry));
        return;
    }
    isShowContinueAD = false;
    // The heart is spent before its animation plays. The cover raised below stays up until
    // OnRetryHeartPlayed lowers it.
    life->Decrease(1);
    const eng::Vector3 at = buttonRetry->transform()->localPosition();
    CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::DECREASE_HEART, false);
    DecreaseHeartManager::Play(transform(), {at.x, at.y}, BindRef(this, &PopupRetryBase::OnRetryHeartPlayed));
}

void PopupRetryBase::OnRetryHeartPlayed() {
    Game::Instance()->RestartGame();
    // Close and not Hide: `_bContinue` is false here, so Hide would send the player home from the
    // game just restarted.
    Close();
    CoverManager::Instance()->Hide(CoverManager::E_Type::DECREASE_HEART);
}
