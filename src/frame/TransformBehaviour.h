#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "frame/DisplayBehaviour.h"

/// A displayed element that keeps its transform at hand.
class TransformBehaviour : public DisplayBehaviour {
public:
    void NexoAwake() override;
    /// The element's transform, fetched and kept on first use.
    [[nodiscard]] eng::Transform* cachedTransform();
    /// Keeps local x and y, sets local z.
    void SetLocalZ(float nZ_);
    /// Keeps world x and y, sets world z.
    void SetZ(int nZ_);

protected:
    eng::Ref<eng::Transform> _trans;
};
