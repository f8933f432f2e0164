#pragma once

#include "engine/core/Object.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eng {

/// Thrown when an empty reference is used; the engine catches it around every callback and routine step,
/// logs it and carries on, so a stale reference is a logged fault, never undefined behaviour.
class EmptyReferenceError : public std::runtime_error {
public:
    explicit EmptyReferenceError(const std::string& what) : std::runtime_error(what) {}
};

/// Reports the use of an empty reference (logs, then throws EmptyReferenceError).
[[noreturn]] void ThrowEmptyReference(const std::type_info& type);

/// Weak reference to a scene object or component. Reads as empty once the target is destroyed, so
/// `if (ref)` is the "still exists" test. Copyable, cheap (index + generation).
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: allows `Ref<T> r = nullptr`
    Ref(T* target)
        : _handle(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {} // NOLINT
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {} // NOLINT: upcast like a pointer

    /// The target, or null when empty or destroyed.
    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(_handle)); }
    /// The target; using an empty reference is reported (see EmptyReferenceError).
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { _handle = {}; }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) {
            ThrowEmptyReference(typeid(T));
        }
        return target;
    }

    ObjectHandle _handle;
};

} // namespace eng
