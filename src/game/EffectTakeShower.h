#pragma once

#include "engine/core/Ref.h"
#include "game/EffectBase.h"

namespace eng {
class Animator;
}

/// The bonus stage's catch: a coin won ("pixelshower_coin") or lost ("pixelshower_coin_minus").
class EffectTakeShower : public EffectBase {
public:
    eng::Ref<eng::Animator> animator;

    void Show(bool bTakeCoin_);
};
