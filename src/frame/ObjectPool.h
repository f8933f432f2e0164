#pragma once

#include "frame/Singleton.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

/// A pool of plain objects lent out and given back instead of made anew. Released objects are not
/// reset; the borrower clears what it takes.
template <typename T> class ObjectPool : public Singleton<ObjectPool<T>> {
public:
    using Item = std::shared_ptr<T>;

    /// An available object (the oldest), or a new one.
    static Item Get() {
        Item item;
        while (!_available.empty() && !item) {
            item = _available.front();
            _available.erase(_available.begin());
        }
        if (!item) {
            item = std::make_shared<T>();
        }
        _inUse.push_back(item);
        return item;
    }
    /// Gives an object back (once; a second release changes nothing).
    static void Release(const Item& item_) {
        std::lock_guard guard(Lock());
        if (std::find(_available.begin(), _available.end(), item_) != _available.end()) {
            return;
        }
        _available.push_back(item_);
        const auto it = std::find(_inUse.begin(), _inUse.end(), item_);
        if (it != _inUse.end()) {
            _inUse.erase(it);
        }
    }
    static void ReleaseAll() {
        const std::size_t count = _inUse.size();
        for (std::size_t i = 0; i < count && !_inUse.empty(); ++i) {
            Release(_inUse.front());
        }
        _inUse.clear();
    }
    /// Forgets every object.
    static void Clear() {
        _available.clear();
        _inUse.clear();
    }
    static void Remove(const Item& item_) {
        if (std::erase(_available, item_) == 0) {
            std::erase(_inUse, item_);
        }
    }
    [[nodiscard]] static const std::vector<Item>& available() { return _available; }
    [[nodiscard]] static const std::vector<Item>& use() { return _inUse; }

private:
    static std::mutex& Lock() {
        static std::mutex mutex;
        return mutex;
    }
    static inline std::vector<Item> _available;
    static inline std::vector<Item> _inUse;
};
