/*
 * Carries a reward through three chained steps: a pop-in with a short move, a flight to the goods
 * bar, and a landing that credits the amount and plays the ring. Each step starts from the
 * previous tween's completion, so the kind, quantity and callback stored by Show must stay
 * untouched until OnLand reads them.
 */
#include "game/EffectTakeGoods.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "frame/AnimationPlayer.h"
#include "game/GoodsTarget.h"

namespace {

constexpr float APPEAR_SECONDS = 0.2f;
constexpr float RISE_SECONDS = 0.3f;
constexpr float RISE = 30.0f;
constexpr float AD_DROP = -10.0f;
constexpr float TAKE_GOODS_FLIGHT_SECONDS = 0.4f;
constexpr float FLIGHT_DELAY = 0.1f;

} // namespace

void EffectTakeGoods::Show(E_Type eType_, int nQuantity_, std::function<void()> onComplete_) {
    EffectBase::Show();
    _eType = eType_;
    _nQuantity = nQuantity_;
    _onComplete = std::move(onComplete_);
    aniCircle->gameObject()->SetActive(false);
    goHeart->SetActive(_eType == E_Type::HEART);
    goCoin->SetActive(_eType == E_Type::COIN || _eType == E_Type::COIN_AD);
    // An advertisement coin shows the plain coin and the badge together, so both objects are
    // switched on for COIN_AD.
    goCoinAD->SetActive(_eType == E_Type::COIN_AD);

    eng::Transform* trans = cachedTransform();
    trans->SetLocalScale({0.0f, 0.0f, 1.0f});
    eng::DOScale(trans, 1.0f, APPEAR_SECONDS);
    const float rise = _eType == E_Type::COIN_AD ? AD_DROP : RISE;
    eng::DOLocalMoveY(trans, trans->localPosition().y + rise, RISE_SECONDS)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([this] { OnRise(); });
}

void EffectTakeGoods::OnRise() {
    const bool heart = _eType == E_Type::HEART;
    const eng::Vector2 target = GoodsTarget::Instance()->GetPosition(heart);
    eng::DOMove(cachedTransform(), eng::Vector3(target), TAKE_GOODS_FLIGHT_SECONDS)
        .SetEase(eng::Ease::InQuart)
        .SetDelay(FLIGHT_DELAY)
        .OnComplete([this] { OnLand(); });
}

void EffectTakeGoods::OnLand() {
    GoodsTarget::Instance()->Credit(_eType == E_Type::HEART, _nQuantity);
    goHeart->SetActive(false);
    goCoin->SetActive(false);
    goCoinAD->SetActive(false);
    aniCircle->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(aniCircle.Get(), "take_goods", [this] { Hide(); });
    // The exchange empties the member before the call, so a callback that starts this effect again
    // can store a new one without it being wiped.
    if (auto onComplete = std::exchange(_onComplete, {})) {
        onComplete();
    }
}
