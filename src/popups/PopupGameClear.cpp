/*
 * Runs the result screen of a won group. SetData computes both coin amounts and resets the labels,
 * OnShow starts the time display's flight and the pixel count, and the end of the flight starts
 * the coin count. OK and the rewarded advertisement both close into OnHide, which passes the two
 * amounts on; they differ in whether the advertisement's coins are zeroed first. SetData has to
 * run before OnShow, which animates towards the stored amounts.
 */
#include "popups/PopupGameClear.h"

#include "data/LifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/Utility.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "game/GameState.h"
#include "popups/PopupRetryBase.h"
#include "services/ADMobManager.h"
#include "sound/SoundManager.h"

#include <cmath>

int PopupGameClear::CoinForSeconds(float nRemainSeconds_) {
    // Negative time counts as 0 and the fraction is dropped before multiplying: 12.9 seconds give
    // 12 * 10 = 120 coins, not 129.
    return static_cast<int>(std::floor(std::max(0.0f, nRemainSeconds_))) * COIN_PER_SECOND;
}

void PopupGameClear::NexoAwake() {
    buttonOK->AddListener(BindRef(this, &PopupGameClear::Hide));
    buttonAD->AddListener(BindRef(this, &PopupGameClear::OnClickAD));
}

void PopupGameClear::SetData(const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nPixelCount_,
                             float nRemainSeconds_) {
    goTime->SetActive(false);
    _nADCoin = nPixelCount_;
    _nCoin = CoinForSeconds(nRemainSeconds_);
    textPixelCount->SetText("0");
    textCoin->SetText("0");
    textADCoin->SetText("+" + std::to_string(_nADCoin));
    for (std::size_t i = 0; i < arrImagePixel.size(); ++i) {
        // An empty thumbnail slot leaves its cell's colour unchanged.
        if (const eng::Image* thumb = arrImageThumb_[i].Get()) {
            arrImagePixel[i]->SetColor(thumb->color());
        }
    }
    // A won game costs no heart.
    LifeManager::Instance()->Increase(1);
    SoundManager::Instance()->sfx()->Play(E_SFX::game_clear);
    CopyTimeDisplay();
}

void PopupGameClear::CopyTimeDisplay() {
    // Without a game there is no clock to copy, and the display keeps the values it has.
    if (!Game::HasInstance()) {
        return;
    }
    const GameState* state = Game::Instance()->gameState.Get();
    imageTime->fillAmount = state->imageRemainSeconds->fillAmount;
    textSeconds->SetText(state->textRestTimeSec->text());
    textMill->SetText(state->textRestTimeMilli->text());
}

void PopupGameClear::OnShow() {
    AnimatorPopup::OnShow();
    goTime->SetActive(true);
    AnimationPlayer::PlayMecanim(aniMoveTime.Get(), TIME_CLEAR_STATE,
                                 BindRef(this, &PopupGameClear::OnTimeCleared));
    Utility::AnimateNumber(textPixelCount.Get(), 0, _nADCoin);
}

void PopupGameClear::OnTimeCleared() {
    goTime->SetActive(false);
    Utility::AnimateNumber(textCoin.Get(), 0, _nCoin);
}

void PopupGameClear::OnClickAD() {
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::POPUP_SHOWER_GAME_CLEAR,
                                             BindRef(this, &PopupGameClear::OnRewarded));
}

// Calls the base Hide directly, because this class's own Hide would zero the bonus first.
void PopupGameClear::OnRewarded() {
    // Closes keeping the advertisement's coins.
    AnimatorPopup::Hide();
}

void PopupGameClear::Hide() {
    // Leaving before the reset matters: a late OK or back key must not wipe a bonus that OnHide
    // has yet to pass on.
    if (IsHide()) {
        return;
    }
    _nADCoin = 0;
    AnimatorPopup::Hide();
}

void PopupGameClear::OnHide() {
    AnimatorPopup::OnHide();
    // The play is over: the next one offers the fail popup's advertisement continue again.
    PopupRetryBase::isShowContinueAD = false;
    // Shown without the game folder (alone in a test scene), closing only closes.
    if (GameLoading::HasInstance()) {
        GameLoading::Instance()->ShowFromGame(_nCoin, _nADCoin);
    }
}
