#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// Identity of a live engine object: a slot in the object registry and that slot's generation.
/// A handle whose generation no longer matches names a destroyed object.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 = empty
    constexpr bool operator==(const ObjectHandle&) const = default;
    [[nodiscard]] constexpr bool IsEmpty() const { return generation == 0; }
};

/// Base of scene objects and components: registers itself so that weak references can tell whether it
/// still exists. Not copyable; owned by the engine.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectHandle Handle() const { return _handle; }
    /// Looks a handle up; null when the object is gone.
    [[nodiscard]] static Object* Resolve(ObjectHandle handle);
    /// Number of live objects (tests and benchmarks watch for leaks with it).
    [[nodiscard]] static std::size_t LiveCount();

private:
    ObjectHandle _handle;
};

} // namespace eng
