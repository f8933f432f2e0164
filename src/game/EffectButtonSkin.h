#pragma once

#include "engine/core/Ref.h"
#include "game/EffectBase.h"

namespace eng {
class ParticleSystem;
}

/// The burst of the player's button skin under a correctly taken tile.
class EffectButtonSkin : public EffectBase {
public:
    eng::Ref<eng::ParticleSystem> particle;

    /// Bursts in the current skin's particle colour and hides when the last particle is gone.
    void Show() override;
};
