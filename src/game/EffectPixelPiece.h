#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/EffectBase.h"

namespace eng {
class ParticleSystem;
}

/// Pieces of a caught pixel scattering in its colour (the bonus stage).
class EffectPixelPiece : public EffectBase {
public:
    eng::Ref<eng::ParticleSystem> particle;

    /// Bursts in the colour and hides when the last piece is gone.
    void Show(eng::Color color_);
};
