#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

/// Base of the managers that live on a scene object. The first instance created registers itself and
/// runs `NexoAwake`; later ones stay unregistered and inert. Reading `Instance` when none is registered
/// makes an empty scene object holding a fresh T. Main thread only.
template <typename T> class SingletonForSceneObject : public eng::Behaviour {
public:
    /// The registered instance, made on demand (never null).
    static T* Instance() {
        if (T* registered = singletonInstance.Get()) {
            return registered;
        }
        auto* object = eng::SceneObject::Create(eng::TypeName(typeid(T)));
        T* created = object->AddComponent<T>();
        // Inside a build scope the creation hook waits; register now so that the caller gets this one.
        if (!singletonInstance) {
            singletonInstance = created;
        }
        return created;
    }

    /// Whether an instance is registered now (reading it does not make one).
    [[nodiscard]] static bool HasInstance() { return static_cast<bool>(singletonInstance); }

    /// Ends the registered instance: its `Term`, then its scene object's destruction.
    static void Release() {
        T* registered = singletonInstance.Get();
        if (!registered) {
            return;
        }
        singletonInstance.Reset();
        registered->Term();
        eng::Destroy(registered->gameObject());
    }

    virtual void NexoAwake() {}
    virtual void Term() {}

protected:
    void Awake() override {
        if (singletonInstance && singletonInstance.Get() != this) {
            return; // a second instance stays unregistered
        }
        singletonInstance = static_cast<T*>(this);
        NexoAwake();
    }

    void OnDestroy() override {
        if (singletonInstance.Get() == this) {
            Release();
        }
    }

private:
    static inline eng::Ref<T> singletonInstance;
};
