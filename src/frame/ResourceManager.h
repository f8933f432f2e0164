#pragma once

#include "frame/E_Resource.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"

#include <array>
#include <string>

/// Holds the object templates the popup manager makes its popups from, one per E_Resource value.
class ResourceManager : public SingletonForSceneObject<ResourceManager> {
public:
    /// Set by the scene: the template of E_Resource value i at position i.
    std::array<ObjectTemplate, static_cast<std::size_t>(E_Resource::Count)> arrResouce;

    /// The template of a resource (an empty template, logged, when none is set).
    [[nodiscard]] const ObjectTemplate& Get(E_Resource eResource_) const;
    /// The template of a resource when its root carries a T; null (logged) otherwise.
    template <typename T> [[nodiscard]] const ObjectTemplate* Get(E_Resource eResource_) const {
        const ObjectTemplate& found = Get(eResource_);
        if (!found.IsSet() || found.rootType() != typeid(T)) {
            return nullptr;
        }
        return &found;
    }
    /// Not offered: resources are asked for by their number.
    [[nodiscard]] const ObjectTemplate* Get(const std::string& strClass_) const;
};
