// Template members of SceneObject; included from SceneObject.h only.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <type_traits>

namespace eng {

namespace detail {
/// Calls `visit` on each component of the object and its descendants, depth first in sibling order,
/// until it returns true. Inactive objects are skipped unless asked for.
void VisitComponentsDepthFirst(const SceneObject* object, bool includeInactive,
                               const std::function<bool(Component*)>& visit);
/// The same over the whole scene, roots in order.
void VisitSceneComponents(bool includeInactive, const std::function<bool(Component*)>& visit);
/// The parent chain of an object, itself first.
void VisitParents(const SceneObject* object, const std::function<bool(SceneObject*)>& visit);
/// Hands a new component to its owner; runs the creation hook when due.
Component* AttachComponent(SceneObject* object, std::unique_ptr<Component> component);
} // namespace detail

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(detail::AttachComponent(this, std::move(component)));
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (!component->IsDestroyRequested()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::VisitComponentsDepthFirst(this, includeInactive, [&found](Component* component) {
        found = dynamic_cast<T*>(component);
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    detail::VisitComponentsDepthFirst(this, includeInactive, [&found](Component* component) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            found.push_back(typed);
        }
        return false;
    });
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    T* found = nullptr;
    detail::VisitParents(this, [&found](SceneObject* object) {
        found = object->GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::VisitSceneComponents(includeInactive, [&found](Component* component) {
        found = dynamic_cast<T*>(component);
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    detail::VisitSceneComponents(includeInactive, [&found](Component* component) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            found.push_back(typed);
        }
        return false;
    });
    return found;
}

} // namespace eng
