#include "engine/core/Object.h"

#include <vector>

namespace eng {

namespace {

// Slots are reused after destruction with a new generation, so old handles never match.
struct Registry {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

// Scene objects live on the main thread only, so the registry needs no lock.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back({});
    }
    Registry::Slot& slot = registry.slots[index];
    slot.object = this;
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    _handle = {index, slot.generation};
    ++registry.live;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    registry.slots[_handle.index].object = nullptr;
    registry.freeSlots.push_back(_handle.index);
    --registry.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.IsEmpty()) {
        return nullptr;
    }
    Registry& registry = TheRegistry();
    if (handle.index >= registry.slots.size()) {
        return nullptr;
    }
    const Registry::Slot& slot = registry.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return TheRegistry().live;
}

} // namespace eng
