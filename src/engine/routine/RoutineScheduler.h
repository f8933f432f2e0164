#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
class Engine;

/// Runs the frame routines of one engine. Each routine belongs to a behaviour; it resumes when its wait
/// is over and is stopped with its owner. A fault inside a routine ends it; it is handed to the routine
/// that awaits it with `co_await` (and rethrown there), and logged by the first routine up that chain that
/// does not catch it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine for its owner and runs it to its first wait.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    /// Starts a routine that `parent` awaits (`co_await child()`), on the parent's owner: a fault that
    /// ends it goes to the parent instead of the log.
    RoutineHandle StartChild(RoutineHandle parent, Routine routine);
    /// Stops a routine; a routine may stop itself (it ends at its next wait).
    void Stop(RoutineHandle handle);
    /// Stops every routine of a behaviour.
    void StopAll(const Behaviour* owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    /// Number of routines running now.
    [[nodiscard]] std::size_t RunningCount() const { return _runningCount; }

    /// Frame-loop entry points.
    void ResumeFrameRoutines();
    void ResumeFixedStepRoutines();
    void ResumeEndOfFrameRoutines();

    /// Used by the awaitables: the routine that is suspending.
    void SetWait(RoutineHandle routine, RoutineWait wait);
    /// The routine currently running (what awaitables started inside it belong to).
    [[nodiscard]] Behaviour* OwnerOf(RoutineHandle handle) const;

    /// The scheduler of the current engine.
    [[nodiscard]] static RoutineScheduler& Current();

private:
    struct Slot {
        Routine::Handle coroutine;
        Ref<Behaviour> owner;
        RoutineHandle parent;                // the routine awaiting this one through co_await, if any
        const Behaviour* ownerKey = nullptr; // identity kept for StopAll even after the owner is gone
        std::uint32_t generation = 0;
        bool running = false;
        bool stopRequested = false;
        bool executing = false;
        std::vector<std::uint32_t> waiters; // routines waiting for this one to end
    };

    std::uint32_t AllocateSlot();
    RoutineHandle Start(Behaviour* owner, Routine routine, RoutineHandle parent);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    enum class Pass { Frame, FixedStep, EndOfFrame };
    void ResumeDue(Pass pass);
    [[nodiscard]] bool IsDue(Pass pass, const RoutineWait& wait) const;

    Engine& _engine;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _order; // (slot, generation) in start order
    std::size_t _runningCount = 0;
};

} // namespace eng
