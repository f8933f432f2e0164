/*
 * Changes an element's z alone, in local or world space, through a transform reference filled on
 * waking.
 */
#include "frame/TransformBehaviour.h"

void TransformBehaviour::NexoAwake() {
    _trans = transform();
}

eng::Transform* TransformBehaviour::cachedTransform() {
    // An empty reference is filled here, so calls made before `NexoAwake` work too.
    if (!_trans) {
        _trans = transform();
    }
    return _trans.Get();
}

void TransformBehaviour::SetLocalZ(float nZ_) {
    eng::Transform* trans = cachedTransform();
    const eng::Vector3 position = trans->localPosition();
    trans->SetLocalPosition({position.x, position.y, nZ_});
}

void TransformBehaviour::SetZ(int nZ_) {
    eng::Transform* trans = cachedTransform();
    const eng::Vector3 position = trans->position();
    trans->SetPosition({position.x, position.y, static_cast<float>(nZ_)});
}
