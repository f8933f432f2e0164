#pragma once

#include "engine/core/Ref.h"
#include "game/EffectBase.h"

#include <functional>

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

/// A flying reward: a coin (with the advertisement badge for coins an advertisement paid) or a heart
/// rises, flies to the goods bar, credits its amount there and lands with a ring.
class EffectTakeGoods : public EffectBase {
public:
    enum class E_Type { NONE = 0, HEART = 1, COIN = 2, COIN_AD = 3 };

    eng::Ref<eng::SceneObject> goHeart;
    eng::Ref<eng::SceneObject> goCoin;
    eng::Ref<eng::SceneObject> goCoinAD;
    eng::Ref<eng::Animator> aniCircle;

    /// Flies `nQuantity_` of the kind from where it stands; `onComplete_` once it has landed.
    void Show(E_Type eType_, int nQuantity_, std::function<void()> onComplete_ = {});

private:
    void OnRise();
    void OnLand();

    E_Type _eType = E_Type::NONE;
    int _nQuantity = 0;
    std::function<void()> _onComplete;
};
