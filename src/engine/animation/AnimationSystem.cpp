/*
 * Holds the registered components in one list per group and walks the groups in order each frame.
 * Components may come and go during the walk: leaving only blanks an entry, and the blanks are
 * squeezed out after the group has been walked. Each component stores its own slot, which makes
 * unregistering a direct lookup.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {}

void AnimationSystem::RunPhase(FramePhase /*phase*/) {
    const Engine::TimeState& time = _engine.time();
    for (Group& group : _groups) {
        Advance(group, time.deltaTime, time.unscaledDeltaTime);
    }
}

void AnimationSystem::Advance(Group& group, float scaled, float unscaled) {
    // Members registered during the walk wait for the next frame.
    const std::size_t count = group.members.size();
    // Indexing is needed here, since a registration during the walk can reallocate the vector and
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        AnimationBehaviour* component = group.members[i];
        if (!component) {
            continue;
        }
        // Catching per component lets the rest of the group still advance this frame.
        try {
            component->Advance(component->useUnscaledTime ? unscaled : scaled);
        } catch (const std::exception& e) {
            Log::Error("eng.Animation",
                       TypeName(typeid(*component)) + " on '" + component->name() + "': " + e.what());
        }
    }
    Compact(group);
}

void AnimationSystem::Compact(Group& group) {
    if (!group.dirty) {
        return;
    }
    // Survivors move down in order and get new slots: A, null, C becomes A, C, with C's slot going
    // from 2 to 1.
    std::size_t out = 0;
    for (AnimationBehaviour* component : group.members) {
        if (component) {
            component->_slot = out;
            group.members[out++] = component;
        }
    }
    group.members.resize(out);
    group.dirty = false;
}

void AnimationSystem::Register(AnimationBehaviour& component) {
    // A second registration does nothing, so a component is not advanced twice a frame.
    if (component._system) {
        return;
    }
    Group& group = _groups[static_cast<std::size_t>(component._group)];
    component._system = this;
    component._slot = group.members.size();
    group.members.push_back(&component);
}

void AnimationSystem::Unregister(AnimationBehaviour& component) {
    Group& group = _groups[static_cast<std::size_t>(component._group)];
    if (component._slot < group.members.size() && group.members[component._slot] == &component) {
        // Erasing here would shift later entries, making their stored slots wrong and the running
        // walk skip one.
        group.members[component._slot] = nullptr;
        group.dirty = true;
    }
    component._system = nullptr;
}

std::size_t AnimationSystem::RegisteredCount() const {
    std::size_t count = 0;
    for (const Group& group : _groups) {
        for (const AnimationBehaviour* component : group.members) {
            count += component ? 1 : 0;
        }
    }
    return count;
}

} // namespace eng
