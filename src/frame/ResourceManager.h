#pragma once

#include "frame/E_Resource.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"

#include <array>
#include <string>

/// Holds the object templates the popup manager makes its popups from, one per E_Resource value.
class ResourceManager : public SingletonForSceneObject<ResourceManager> {
public:
    /// The template of E_Resource value i at position i, set by the folder that owns the resource.
    std::array<ObjectTemplate, static_cast<std::size_t>(E_Resource::Count)> arrResource;

    /// Sets the template of a resource; a second template for one resource is refused (logged), since
    /// two folders claiming one key is a wiring mistake.
    void Set(E_Resource eResource_, ObjectTemplate template_);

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
