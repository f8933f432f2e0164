#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/EffectBase.h"

#include <array>

namespace eng {
class Image;
class TrailRenderer;
} // namespace eng
class ICollectTarget;

/// The coloured streak that carries a taken tile into its cell of the tile game's small picture.
class EffectCollectLine : public EffectBase {
public:
    eng::Ref<eng::TrailRenderer> trailRenderer;
    eng::Ref<eng::Image> image;

    /// Flies from where it stands to pixel `nIndex_`'s cell of the small picture, in the colour.
    void Show(int nIndex_, eng::Color color_, ICollectTarget& target_);

protected:
    void Update() override;

private:
    void OnArrive();

    std::array<eng::Vector3, 3> _vecPath;
    ICollectTarget* _target = nullptr;
    int _nIndex = 0;
    int _nTrailWaitFrames = 0;
};
