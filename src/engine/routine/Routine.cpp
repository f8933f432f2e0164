/*
 * Carries a coroutine's `co_await` over to the scheduler. The awaiters fill a RoutineWait with a
 * kind and the data to judge it by, and SetWait stores it in the promise of the suspending
 * routine, where the scheduler's later passes read it. This relies on the promise's `scheduler`
 * and `self`, which are set when a routine is started, so these awaits work only inside a started
 * routine.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

bool RoutineHandle::IsRunning() const {
    return !IsEmpty() && Engine::HasCurrent() && Engine::Current().routines().IsRunning(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check a self-move would destroy the very frame it is meant to keep.
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent_) {
    parent = parent_;
    RoutineScheduler& scheduler = *parent.promise().scheduler;
    const RoutineHandle started = scheduler.StartChild(parent.promise().self, std::move(child));
    // Also false when the child could not be started: the handle is then empty and the parent goes
    // on without waiting.
    if (!scheduler.IsRunning(started)) {
        return false; // ended within its first step: carry on at once
    }
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = started;
    scheduler.SetWait(parent.promise().self, std::move(wait));
    return true;
}

void Routine::ChildAwaiter::await_resume() {
    // Empty when await_ready found no child, since await_suspend did not run then.
    if (parent) {
        // Taken out of the promise, so that a later await does not throw the same fault again.
        if (std::exception_ptr fault = std::exchange(parent.promise().childFault, {})) {
            std::rethrow_exception(fault);
        }
    }
}

namespace detail {

void SetWait(Routine::Handle routine, RoutineWait wait) {
    routine.promise().scheduler->SetWait(routine.promise().self, std::move(wait));
}

std::int64_t CurrentFrame() {
    return Engine::Current().time().frameCount;
}
std::int64_t CurrentFixedStep() {
    return Engine::Current().time().fixedStepCount;
}
double CurrentTime() {
    return Engine::Current().time().time;
}
double CurrentRealTime() {
    return Engine::Current().time().unscaledTime;
}

} // namespace detail

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = realtime ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::Seconds;
    // The frame mark keeps even a wait of zero seconds from ending in the frame it began. For 0.5
    // s at time 2.0, `until` is 2.5.
    wait.mark = detail::CurrentFrame();
    wait.until = (realtime ? detail::CurrentRealTime() : detail::CurrentTime()) + seconds;
    detail::SetWait(h, std::move(wait));
}

void WaitUntil::Awaiter::await_suspend(Routine::Handle h) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.mark = detail::CurrentFrame();
    wait.condition = std::move(condition);
    detail::SetWait(h, std::move(wait));
}

void WaitForRoutine::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = routine;
    detail::SetWait(h, std::move(wait));
}

void AsyncAwaiter::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Async;
    wait.mark = detail::CurrentFrame();
    wait.operation = operation;
    detail::SetWait(h, std::move(wait));
}

} // namespace eng
