#pragma once

#include "engine/core/EngineSystem.h"

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

class AnimationBehaviour;
class Engine;

/// Advances every live animator, legacy animation, particle system and trail once per frame, in the
/// animation phase (after tweens, before LateUpdate), with the scaled frame time (or the unscaled one
/// for components that ask). Components register themselves while live; a component made live during
/// the pass starts advancing the next frame.
class AnimationSystem final : public EngineSystem {
public:
    /// Made by the engine on first use.
    explicit AnimationSystem(Engine& engine);

    [[nodiscard]] unsigned Phases() const override { return static_cast<unsigned>(FramePhase::Animation); }
    void RunPhase(FramePhase phase) override;

    /// Number of registered components (tests watch registration with it).
    [[nodiscard]] std::size_t RegisteredCount() const;

private:
    friend class AnimationBehaviour;

    static constexpr std::size_t kGroups = 4;
    struct Group {
        std::vector<AnimationBehaviour*> members; // null = unregistered during a pass
        bool dirty = false;
    };

    void Register(AnimationBehaviour& component);
    void Unregister(AnimationBehaviour& component);
    void Advance(Group& group, float scaled, float unscaled);
    static void Compact(Group& group);

    Engine& _engine;
    std::array<Group, kGroups> _groups;
};

} // namespace eng
