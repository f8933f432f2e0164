#include "engine/render/DrawRoles.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <typeinfo>
#include <unordered_map>

namespace eng {

DrawRoles::Role DrawRoles::Of(const Component& component) {
    // By the address of the type's identity: a type whose identity two libraries each hold simply has
    // two entries with the same role.
    static std::unordered_map<const std::type_info*, Role> roles;
    // The walk meets runs of one type (a panel of images): the last answer is asked for again most often.
    static const std::type_info* lastType = nullptr;
    static Role lastRole = Role::None;
    const std::type_info* type = &typeid(component);
    if (type == lastType) {
        return lastRole;
    }
    auto known = roles.find(type);
    if (known == roles.end()) {
        known = roles.emplace(type, Classify(component)).first;
    }
    lastType = type;
    lastRole = known->second;
    return lastRole;
}

DrawRoles::Role DrawRoles::Classify(const Component& component) {
    const Component* c = &component;
    if (dynamic_cast<const Image*>(c)) {
        return Role::Image;
    }
    if (dynamic_cast<const Text*>(c)) {
        return Role::Text;
    }
    if (dynamic_cast<const Graphic*>(c)) {
        return Role::Graphic;
    }
    if (dynamic_cast<const Canvas*>(c)) {
        return Role::Canvas;
    }
    if (dynamic_cast<const CanvasGroup*>(c)) {
        return Role::CanvasGroup;
    }
    if (dynamic_cast<const SpriteRenderer*>(c)) {
        return Role::Sprite;
    }
    if (dynamic_cast<const ParticleSystem*>(c)) {
        return Role::Particles;
    }
    if (dynamic_cast<const TrailRenderer*>(c)) {
        return Role::Trail;
    }
    if (dynamic_cast<const Camera*>(c)) {
        return Role::Camera;
    }
    return Role::None;
}

} // namespace eng
