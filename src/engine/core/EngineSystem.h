#pragma once

namespace eng {

/// The steps of one frame, in order. Engine::Step runs them; systems hook into the ones they need.
enum class FramePhase : unsigned {
    Input = 1u << 0,      // read pointer and keys, send presses to the interface
    FixedStep = 1u << 1,  // after the behaviours' FixedUpdate of each fixed step
    Update = 1u << 2,     // after the behaviours' Update
    Routines = 1u << 3,   // after the frame routines resumed
    Tweens = 1u << 4,     // tweens advance
    Animation = 1u << 5,  // animators, legacy clips, particles, trails
    LateUpdate = 1u << 6, // after the behaviours' LateUpdate
    Triggers = 1u << 7,   // 2-D trigger contacts
    Render = 1u << 8,     // draw the frame
    EndOfFrame = 1u << 9, // after end-of-frame routines, before deferred destroys
};

/// A part of the engine driven by the frame loop (tweens, physics, rendering…). Made on first use by
/// `Engine::GetSystem<T>()` and owned by the engine; T needs a constructor taking `Engine&`.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Bitmask of FramePhase values this system runs in.
    [[nodiscard]] virtual unsigned Phases() const = 0;
    /// Runs the system's work for one phase of the frame.
    virtual void RunPhase(FramePhase phase) = 0;
};

} // namespace eng
