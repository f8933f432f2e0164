/*
 * Caches the transform before hiding, so a fresh effect starts unseen yet ready to place.
 */
#include "game/EffectBase.h"

#include "engine/core/Transform.h"

void EffectBase::NexoAwake() {
    TransformBehaviour::NexoAwake();
    Hide();
}

void EffectBase::SetPosition(eng::Vector3 vecPosition_) {
    cachedTransform()->SetPosition(vecPosition_);
}
