/*
 * Keeps started coroutines in reusable slots and steps them until they end. Start puts a routine
 * in a slot and runs it to its first wait; the three passes then walk `_order`, ask IsDue about
 * the stored wait and call Resume, which goes on to Finish when the coroutine is done or was asked
 * to stop. Finish frees the slot and at once resumes the routines waiting for it, so Resume and
 * Finish can nest. Routine code runs inside these calls and may grow `_slots`, so a slot has to be
 * looked up again by index afterwards.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

#include <algorithm>

namespace eng {

namespace {
constexpr const char* kRoutineSchedulerModule = "eng.Routine";
// Seconds compare with a little slack so that 30 steps of 1/60 s reach 0.5 s.
constexpr double kTimeSlack = 1e-6;

std::string Describe(const Behaviour* owner) {
    if (!owner) {
        return "a destroyed behaviour";
    }
    return TypeName(typeid(*owner)) + " on '" + owner->name() + "'";
}
} // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {}

// Destroys the remaining frames without going through Finish, so no waiter is resumed and no fault
// is logged here.
RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : _slots) {
        if (slot.coroutine) {
            slot.coroutine.destroy();
        }
    }
}

RoutineScheduler& RoutineScheduler::Current() {
    return Engine::Current().routines();
}

// Takes the most recently freed slot first. A reused slot keeps its generation, which Start then
// raises so that handles to the earlier routine go stale.
std::uint32_t RoutineScheduler::AllocateSlot() {
    if (!_freeSlots.empty()) {
        const std::uint32_t index = _freeSlots.back();
        _freeSlots.pop_back();
        return index;
    }
    _slots.emplace_back();
    return static_cast<std::uint32_t>(_slots.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    return Start(owner, std::move(routine), {});
}

RoutineHandle RoutineScheduler::StartChild(RoutineHandle parent, Routine routine) {
    return Start(OwnerOf(parent), std::move(routine), parent);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, RoutineHandle parent) {
    if (!routine.IsValid()) {
        return {};
    }
    // On refusal the frame still belongs to `routine` and is destroyed with it.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() ||
        owner->IsDestroyRequested()) {
        Log::Error(kRoutineSchedulerModule, "cannot start a routine: " + Describe(owner) + " is not active");
        return {};
    }
    const std::uint32_t index = AllocateSlot();
    Slot& slot = _slots[index];
    // Generation 0 marks an empty handle, so 4294967295 is followed by 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.coroutine = routine.Release();
    slot.owner = owner;
    slot.ownerKey = owner;
    slot.parent = parent;
    slot.running = true;
    slot.stopRequested = false;
    slot.waiters.clear();
    const RoutineHandle handle{index, slot.generation};
    slot.coroutine.promise().scheduler = this;
    slot.coroutine.promise().self = handle;
    ++owner->_routineCount;
    ++_runningCount;
    // Entered before the first step, so that routines started within that step come after this one
    // in the order.
    _order.emplace_back(index, slot.generation);
    Resume(index);
    // The first step may already have ended the routine, in which case the returned handle reads
    // as not running.
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.IsEmpty() || handle.index >= _slots.size()) {
        return false;
    }
    const Slot& slot = _slots[handle.index];
    return slot.generation == handle.generation && slot.running;
}

Behaviour* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
    return IsRunning(handle) ? _slots[handle.index].owner.Get() : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Slot& slot = _slots[handle.index];
    if (slot.executing) {
        slot.stopRequested = true; // ends when it next suspends; its frame is in use now
        return;
    }
    Finish(handle.index);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owner || owner->_routineCount == 0) {
        return;
    }
    // The size is read anew each round, because ending one routine can resume a waiter that starts
    // others. For an entry of an earlier generation Stop does nothing; a reused slot has its own,
    // later entry.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const auto [index, generation] = _order[i];
        if (_slots[index].running && _slots[index].ownerKey == owner) {
            Stop({index, generation});
        }
    }
}

void RoutineScheduler::SetWait(RoutineHandle routine, RoutineWait wait) {
    if (!IsRunning(routine)) {
        return;
    }
    // Registering lets Finish resume the waiter at once. If the awaited routine has already ended,
    // the wait is only stored and a later frame pass finds it due.
    if (wait.kind == RoutineWait::Kind::Routine && IsRunning(wait.routine)) {
        _slots[wait.routine.index].waiters.push_back(routine.index);
    }
    _slots[routine.index].coroutine.promise().wait = std::move(wait);
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.owner) {
        Finish(index); // the owner went away without stopping us
        return;
    }
    // While this is set, Stop only leaves a request, because a coroutine frame must not be
    // destroyed while it is executing.
    slot.executing = true;
    // Drops the old condition or operation. A routine that then suspends without setting a wait
    // has Kind::None with mark 0, which is due in a frame pass once the frame count is above 0.
    slot.coroutine.promise().wait = {};
    const Routine::Handle coroutine = slot.coroutine;
    try {
        coroutine.resume();
    } catch (...) {
        _slots[index].coroutine.promise().fault = std::current_exception();
    }
    // The slot vector may have grown while the routine ran.
    Slot& after = _slots[index];
    after.executing = false;
    if (after.coroutine.done() || after.stopRequested) {
        Finish(index);
    }
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.running) {
        return;
    }
    // The copy keeps the exception alive after the frame is destroyed. A running parent receives
    // it before being resumed, so that its await_resume finds it there; otherwise it is logged.
    if (auto fault = slot.coroutine.promise().fault; fault && IsRunning(slot.parent)) {
        _slots[slot.parent.index].coroutine.promise().childFault = fault;
    } else if (fault) {
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& e) {
            Log::Error(kRoutineSchedulerModule,
                       "fault in a routine of " + Describe(slot.owner.Get()) + ": " + e.what());
        } catch (...) {
            Log::Error(kRoutineSchedulerModule, "fault in a routine of " + Describe(slot.owner.Get()));
        }
    }
    slot.coroutine.destroy();
    slot.coroutine = {};
    slot.running = false;
    if (Behaviour* owner = slot.owner.Get()) {
        --owner->_routineCount;
    }
    slot.owner.Reset();
    slot.ownerKey = nullptr;
    --_runningCount;
    std::vector<std::uint32_t> waiters = std::move(slot.waiters);
    slot.waiters.clear();
    // A resumed waiter may start a new routine in the slot freed below; the saved generation still
    // names the one that ended.
    const RoutineHandle finished{index, slot.generation};
    _freeSlots.push_back(index);
    for (const std::uint32_t waiter : waiters) {
        // Waiters are bare slot indices and can be out of date, as the slot may by now hold
        // another routine or another wait. Only one that still waits for exactly this handle is
        // resumed.
        Slot& w = _slots[waiter];
        if (w.running && !w.executing && w.coroutine.promise().wait.kind == RoutineWait::Kind::Routine &&
            w.coroutine.promise().wait.routine == finished) {
            Resume(waiter);
        }
    }
}

bool RoutineScheduler::IsDue(Pass pass, const RoutineWait& wait) const {
    const Engine::TimeState& time = _engine._time;
    using Kind = RoutineWait::Kind;
    if (pass == Pass::FixedStep) {
        return wait.kind == Kind::FixedStep && time.fixedStepCount > wait.mark;
    }
    if (pass == Pass::EndOfFrame) {
        // With `>=` a wait begun in this frame can end in this same frame, while the fixed-step
        // and frame counts elsewhere must have moved past the mark.
        return wait.kind == Kind::EndOfFrame && time.frameCount >= wait.mark;
    }
    switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
        return time.frameCount > wait.mark;
    case Kind::Seconds:
        // A wait of 0.5 s begun at time 2.0 in frame 100 has `until` 2.5: a time of 2.4999995 in
        // frame 101 is enough thanks to the slack, but nothing in frame 100 is.
        return time.frameCount > wait.mark && time.time + kTimeSlack >= wait.until;
    case Kind::RealSeconds:
        return time.frameCount > wait.mark && time.unscaledTime + kTimeSlack >= wait.until;
    case Kind::Condition:
        return time.frameCount > wait.mark && wait.condition && wait.condition();
    case Kind::Async:
        return !wait.operation || wait.operation->IsDone();
    case Kind::Routine:
        return !IsRunning(wait.routine);
    case Kind::EndOfFrame:
    case Kind::FixedStep:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(Pass pass) {
    // Routines started during this pass have already run their first step, so only the first `count`
    // entries are looked at; an entry whose generation changed names a routine that ended.
    const std::size_t count = _order.size();
    // Goes by position because Resume can append to `_order` and move its storage. Ended entries
    // are erased only after the loop, so the positions hold meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        const auto [index, generation] = _order[i];
        const Slot& slot = _slots[index];
        if (slot.generation != generation || !slot.running || slot.executing) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(pass, slot.coroutine.promise().wait);
        } catch (const std::exception&) {
            // An exception from a wait's condition counts as a fault of the waiting routine, which
            // ends without being resumed.
            _slots[index].coroutine.promise().fault = std::current_exception();
            Finish(index);
            continue;
        }
        if (due) {
            Resume(index);
        }
    }
    std::erase_if(_order, [this](const std::pair<std::uint32_t, std::uint32_t>& entry) {
        const Slot& slot = _slots[entry.first];
        return slot.generation != entry.second || !slot.running;
    });
}

void RoutineScheduler::ResumeFrameRoutines() {
    ResumeDue(Pass::Frame);
}
void RoutineScheduler::ResumeFixedStepRoutines() {
    ResumeDue(Pass::FixedStep);
}
void RoutineScheduler::ResumeEndOfFrameRoutines() {
    ResumeDue(Pass::EndOfFrame);
}

} // namespace eng
