/*
 * Answers a component's transform and name from its owner, with null or an empty name when it has
 * none.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const {
    return _owner ? _owner->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string kNoName;
    return _owner ? _owner->name() : kNoName;
}

} // namespace eng
