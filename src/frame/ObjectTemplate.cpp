/*
 * Makes a copy by running the stored builder within a build scope.
 */
#include "frame/ObjectTemplate.h"

#include "engine/core/Engine.h"

eng::SceneObject* ObjectTemplate::Instantiate(eng::Transform* parent) const {
    if (!_builder) {
        return nullptr;
    }
    eng::BuildScope scope;
    return _builder(parent);
}
