#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {

class Collider2D;

/// A component with its own `enabled` switch and per-frame hooks. Game code derives from it.
/// Order within a frame: see Engine::Step. `Start` runs once before the first Update; `Update`,
/// `LateUpdate` and `FixedUpdate` run while the behaviour is live (enabled and its object active in the
/// hierarchy). Routines started here stop when the object stops being active or is destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    [[nodiscard]] bool enabled() const { return _enabled; }
    /// Switches the behaviour on or off (OnEnable/OnDisable follow when its object is active).
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// Starts a frame routine owned by this behaviour; it runs at once up to its first wait. An empty
    /// handle (and a logged error) when the object is not active.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this behaviour (no effect on an empty or finished handle).
    void StopRoutine(RoutineHandle& handle);
    /// Stops every routine of this behaviour.
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}

    [[nodiscard]] bool IsSwitchedOn() const override { return _enabled; }

private:
    friend class Engine;
    friend class RoutineScheduler;
    friend class Physics2D;

    bool _enabled = true;
    bool _started = false;
    bool _startQueued = false;
    int _routineCount = 0;
    std::size_t _liveIndex = static_cast<std::size_t>(-1); // slot in the engine's live list
};

} // namespace eng
