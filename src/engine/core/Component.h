#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Transform;

/// Something attached to a scene object. Owned by its scene object; created with
/// `SceneObject::AddComponent<T>()` and removed with `eng::Destroy(component)`.
/// The life hooks are called by the engine: `Awake` once (the creation hook), `OnEnable`/`OnDisable`
/// as the component becomes live or stops being live, `OnDestroy` once before it is freed.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] SceneObject* gameObject() const { return _owner; }
    [[nodiscard]] Transform* transform() const;
    /// The owner's name (handy in logs).
    [[nodiscard]] const std::string& name() const;

    template <typename T> [[nodiscard]] T* GetComponent() const;

    /// True once Awake has run.
    [[nodiscard]] bool IsAwake() const { return _awoken; }
    /// True between OnEnable and OnDisable: the engine updates it.
    [[nodiscard]] bool IsLive() const { return _live; }
    /// True once destruction was asked for (the object still exists until the frame's end).
    [[nodiscard]] bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    Component() = default;

    /// Whether the component itself is switched on; plain components always are (behaviours override).
    [[nodiscard]] virtual bool IsSwitchedOn() const { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;

    SceneObject* _owner = nullptr;
    bool _pending = false; // made inside a build scope; hooks wait for the scope's end
    bool _awoken = false;
    bool _live = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
};

} // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <typename T> T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}
} // namespace eng
