#pragma once

#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <typeindex>

namespace eng {
class Transform;
}

/// A stored scene object from which copies are made: a builder that makes one fresh copy (inside a build
/// scope, so every field is wired before the creation hooks run) and the type of its root behaviour.
class ObjectTemplate {
public:
    using Builder = std::function<eng::SceneObject*(eng::Transform* parent)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, std::type_index rootType, Builder builder)
        : _name(std::move(name)), _rootType(rootType), _builder(std::move(builder)) {}

    /// A template whose root carries a T made by the builder.
    template <typename T>
    [[nodiscard]] static ObjectTemplate Of(std::string name,
                                           std::function<T*(eng::Transform* parent)> build) {
        return ObjectTemplate(std::move(name), typeid(T), [build = std::move(build)](eng::Transform* parent) {
            T* root = build(parent);
            return root ? root->gameObject() : nullptr;
        });
    }

    [[nodiscard]] bool IsSet() const { return static_cast<bool>(_builder); }
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] std::type_index rootType() const { return _rootType; }

    /// Makes a copy under the parent (null = scene root); null when the template is empty.
    eng::SceneObject* Instantiate(eng::Transform* parent = nullptr) const;
    /// Makes a copy and returns its root's T, or null when the root has none.
    template <typename T> T* Instantiate(eng::Transform* parent = nullptr) const {
        eng::SceneObject* copy = Instantiate(parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

private:
    std::string _name;
    std::type_index _rootType = typeid(void);
    Builder _builder;
};
