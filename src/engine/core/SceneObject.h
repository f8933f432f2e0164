#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Component;
class Transform;

/// A node of the scene: a name, an own active flag, a layer, a transform and components.
/// Owned by the engine; made with `SceneObject::Create` and destroyed with `eng::Destroy` (deferred to
/// the end of the frame, children with it).
class SceneObject : public Object {
public:
    /// Makes an object (active, layer 0) under the parent, or at the scene's root. Inside a build scope its
    /// hooks wait for the scope's end.
    [[nodiscard]] static SceneObject* Create(std::string name, Transform* parent = nullptr);
    ~SceneObject() override;

    [[nodiscard]] const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] Transform* transform() const { return _transform; }

    /// The own active flag; the object is active in the hierarchy when it and all its parents are on.
    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }

    [[nodiscard]] int layer() const { return _layer; }
    /// Sets the layer of this object only (0..31).
    void SetLayer(int layer);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    /// Adds a component; its creation hook runs at once when the object is active (outside a build scope).
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    /// The first component of type T (or derived), or null.
    template <typename T> [[nodiscard]] T* GetComponent() const;
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants (depth first); inactive ones only when asked.
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or its parents.
    template <typename T> [[nodiscard]] T* GetComponentInParent() const;

    /// Every component, the transform first.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// True once destruction was asked for.
    [[nodiscard]] bool IsDestroyRequested() const { return _destroyRequested; }
    /// Kept when another scene loads (applies to the object's root).
    [[nodiscard]] bool IsKeptAcrossLoads() const { return _keepAcrossLoads; }

    /// The active object at a slash path from a root ("Canvas/Panel/Button"), or null.
    [[nodiscard]] static SceneObject* Find(std::string_view path);

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(SceneObject* object);

    explicit SceneObject(std::string name);

    std::string _name;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _keepAcrossLoads = false;
    std::size_t _engineIndex = 0; // slot in the engine's object list
};

/// Asks for an object's destruction at the end of the frame (with its children).
void Destroy(SceneObject* object);
/// Asks for a component's removal at the end of the frame. The transform cannot be removed.
void Destroy(Component* component);
/// Keeps an object's root across scene loads.
void DontDestroyOnLoad(SceneObject* object);

/// The first active component of type T in the scene (depth first, roots in order), or null.
template <typename T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false);
template <typename T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace eng

#include "engine/core/SceneObject.inl"
