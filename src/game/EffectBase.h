#pragma once

#include "engine/core/Vector3.h"
#include "frame/TransformBehaviour.h"

/// Base of the pooled effects: hidden when made, placed by world position, hidden again when it ends
/// (which gives it back to its pool).
class EffectBase : public TransformBehaviour {
public:
    void NexoAwake() override;
    /// Sets the world position.
    void SetPosition(eng::Vector3 vecPosition_);
};
