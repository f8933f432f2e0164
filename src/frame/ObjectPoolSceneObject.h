#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "frame/ObjectTemplate.h"
#include "frame/Singleton.h"

#include <algorithm>
#include <mutex>
#include <vector>

/// A pool of behaviours on scene objects, made empty or copied from an object template. Pooled objects
/// are kept for reuse; a pooled object destroyed elsewhere is skipped.
template <typename T> class ObjectPoolSceneObject : public Singleton<ObjectPoolSceneObject<T>> {
public:
    /// An available object, or a new empty one.
    static T* Get() { return Get(nullptr); }
    /// An available object, or a new copy of the template.
    static T* Get(const ObjectTemplate* item_) {
        T* item = nullptr;
        if (!_available.empty()) {
            item = _available.front().Get();
            _available.erase(_available.begin());
            if (!item) {
                return Get(item_); // destroyed meanwhile: a fresh copy of the same template
            }
        } else if (item_ && item_->IsSet()) {
            item = item_->template Instantiate<T>();
        } else {
            item = eng::SceneObject::Create(eng::TypeName(typeid(T)))->template AddComponent<T>();
        }
        if (item) {
            _inUse.emplace_back(item);
        }
        return item;
    }
    static void Release(T* item_) {
        std::lock_guard guard(Lock());
        const eng::Ref<T> ref = item_;
        if (std::find(_available.begin(), _available.end(), ref) != _available.end()) {
            return;
        }
        _available.push_back(ref);
        const auto it = std::find(_inUse.begin(), _inUse.end(), ref);
        if (it != _inUse.end()) {
            _inUse.erase(it);
        }
    }
    static void ReleaseAll() {
        const std::size_t count = _inUse.size();
        for (std::size_t i = 0; i < count && !_inUse.empty(); ++i) {
            Release(_inUse.front().Get());
        }
        _inUse.clear();
    }
    static void Clear() {
        _available.clear();
        _inUse.clear();
    }
    static void Remove(T* item_) {
        const eng::Ref<T> ref = item_;
        if (std::erase(_available, ref) == 0) {
            std::erase(_inUse, ref);
        }
    }
    /// Destroys the objects of every entry; the emptied entries are skipped by later Gets.
    static void DestroyAll() {
        for (auto* list : {&_inUse, &_available}) {
            for (const auto& entry : *list) {
                if (T* item = entry.Get()) {
                    eng::Destroy(item->gameObject());
                }
            }
        }
    }

protected:
    static inline std::vector<eng::Ref<T>> _available;
    static inline std::vector<eng::Ref<T>> _inUse;

private:
    static std::mutex& Lock() {
        static std::mutex mutex;
        return mutex;
    }
};
