/*
 * Takes the player from a selected group into the tile game, at the price of one heart. Both
 * buttons end in StartGame; the jump button first goes through a rewarded advertisement and a
 * short delay. _bADRewared remembers that reward until OnHeartSpent passes it on with the group.
 */
#include "lobby/PixelLobbyStartBalloon.h"

#include "data/LifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/Debug.h"
#include "game/GameLoading.h"
#include "game/PixelGroup.h"
#include "popups/PopupLack.h"
#include "services/ADMobManager.h"
#include "ui/DecreaseHeartManager.h"

void PixelLobbyStartBalloon::NexoAwake() {
    TransformBehaviour::NexoAwake();
    buttonStart->AddListener([this] { OnClickStart(); });
    buttonJump->AddListener([this] { OnClickJump(); });
}

void PixelLobbyStartBalloon::Show(PixelGroup* pixelGroup_) {
    // Cleared on each showing, so a reward earned for one group does not carry over to the next.
    _bADRewared = false;
    _pixelGroup = pixelGroup_;
    TransformBehaviour::Show();
    const eng::Vector3 thumb = pixelGroup_->buttonThumbnail->transform()->position();
    cachedTransform()->SetPosition({thumb.x + OFFSET.x, thumb.y + OFFSET.y, 0.0f});
    AnimationPlayer::PlayMecanim(aniShow.Get(), "start_balloon");
}

PixelGroup* PixelLobbyStartBalloon::pixelGroup() const {
    return _pixelGroup.Get();
}

void PixelLobbyStartBalloon::Hide() {
    TransformBehaviour::Hide();
}

void PixelLobbyStartBalloon::OnClickStart() {
    StartGame();
}

void PixelLobbyStartBalloon::OnClickJump() {
    // Checked before the advertisement, so a player without hearts is not made to watch one and
    // then stopped.
    if (LifeManager::Instance()->currentLife() <= 0) {
        PopupLack::Open(PopupLack::E_Type::HEART);
        return;
    }
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::START_BALLOON,
                                             BindRef(this, &PixelLobbyStartBalloon::OnRewarded));
}

void PixelLobbyStartBalloon::OnRewarded() {
    _bADRewared = true;
    // The input cover (DECREASE_HEART) holds input from here once it exists.
    StartRoutine(CoStartAfterReward());
}

eng::Routine PixelLobbyStartBalloon::CoStartAfterReward() {
    co_await eng::WaitForSeconds{REWARD_START_DELAY};
    StartGame();
}

void PixelLobbyStartBalloon::StartGame() {
    LifeManager* life = LifeManager::Instance();
    // Checked again, as the jump path arrives here after a wait. The reward flag survives the
    // popup, so a start resumed from it still counts the advertisement.
    if (life->currentLife() <= 0) {
        // A heart earned there starts at once.
        PopupLack::Open(PopupLack::E_Type::HEART, BindRef(this, &PixelLobbyStartBalloon::StartGame));
        return;
    }
    // The input cover (DECREASE_HEART) holds input through the animation once it exists.
    life->Decrease(1);
    DecreaseHeartManager::Play(cachedTransform(), HEART_POSITION,
                               BindRef(this, &PixelLobbyStartBalloon::OnHeartSpent));
}

// The heart is already spent by now; the game opens once its animation has finished.
void PixelLobbyStartBalloon::OnHeartSpent() {
    GameLoading::Instance()->ShowFromLobby(_pixelGroup.Get(), _bADRewared);
    Hide();
}
