#pragma once

#include "engine/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class RoutineScheduler;

/// Names a started routine: a slot of the scheduler and its generation. Empty when never started; reads
/// as not running once the routine ended or was stopped.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    [[nodiscard]] bool IsEmpty() const { return generation == 0; }
    /// True while the routine it names is still running.
    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return !IsEmpty(); }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for; set by the awaitables, read by the scheduler.
struct RoutineWait {
    enum class Kind {
        None,
        NextFrame,
        Seconds,
        RealSeconds,
        EndOfFrame,
        FixedStep,
        Routine,
        Condition,
        Async
    };
    Kind kind = Kind::None;
    std::int64_t mark = 0;           // frame or fixed-step count when the wait began
    double until = 0.0;              // for seconds: the time to reach
    RoutineHandle routine;           // for Routine
    std::function<bool()> condition; // for Condition: resume when true
    AsyncOperationPtr operation;     // for Async
};

/// A frame routine: a C++20 coroutine that waits between its steps (`co_await NextFrame{}`,
/// `co_await WaitForSeconds{0.5f}`, `co_await otherRoutine()`…). Lazily started: nothing runs until it is
/// handed to `Behaviour::StartRoutine`, which runs it up to its first wait. A routine written as a lambda
/// must not capture anything that can die before it ends (capture by value or use members).
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle self;
        RoutineWait wait;
        std::exception_ptr fault;
        std::exception_ptr childFault; // a fault of the child it awaits, rethrown where it awaits

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine (the scheduler takes it).
    [[nodiscard]] Handle Release() { return std::exchange(_handle, {}); }
    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }

    /// Awaiting a routine starts it on the same behaviour and resumes when it ends; a fault that ends the
    /// child is rethrown in the parent at the `co_await`.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle _handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    Handle parent;
    bool await_ready() const noexcept { return !child.IsValid(); }
    bool await_suspend(Handle parent_);
    void await_resume();
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

namespace detail {
/// Sets what the suspending routine waits for; always suspends.
void SetWait(Routine::Handle routine, RoutineWait wait);
[[nodiscard]] std::int64_t CurrentFrame();
[[nodiscard]] std::int64_t CurrentFixedStep();
[[nodiscard]] double CurrentTime();
[[nodiscard]] double CurrentRealTime();

template <RoutineWait::Kind K> struct MarkedAwaiter {
    std::int64_t mark;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait wait;
        wait.kind = K;
        wait.mark = mark;
        SetWait(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the routine step of the next frame.
struct NextFrame {
    auto operator co_await() const {
        return detail::MarkedAwaiter<RoutineWait::Kind::NextFrame>{detail::CurrentFrame()};
    }
};

/// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    auto operator co_await() const {
        return detail::MarkedAwaiter<RoutineWait::Kind::EndOfFrame>{detail::CurrentFrame()};
    }
};

/// Resumes after the next fixed step.
struct WaitForFixedUpdate {
    auto operator co_await() const {
        return detail::MarkedAwaiter<RoutineWait::Kind::FixedStep>{detail::CurrentFixedStep()};
    }
};

/// Resumes in the first frame at which this many scaled seconds have passed. Shareable: awaiting it
/// keeps no state in the object, so one instance serves every routine.
struct WaitForSeconds {
    float seconds = 0.0f;
    struct Awaiter {
        float seconds;
        bool realtime;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    [[nodiscard]] Awaiter operator co_await() const { return {seconds, false}; }
};

/// Like WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    [[nodiscard]] WaitForSeconds::Awaiter operator co_await() const { return {seconds, true}; }
};

/// Resumes in the first routine step at which the condition holds (at once if it already does).
struct WaitUntil {
    std::function<bool()> condition;
    struct Awaiter {
        std::function<bool()> condition;
        bool await_ready() const { return !condition || condition(); }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    [[nodiscard]] Awaiter operator co_await() const { return {condition}; }
};

/// Resumes when an already started routine has ended (at once if it has).
struct WaitForRoutine {
    RoutineHandle routine;
    struct Awaiter {
        RoutineHandle routine;
        bool await_ready() const { return !routine.IsRunning(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    [[nodiscard]] Awaiter operator co_await() const { return {routine}; }
};

/// Awaiting an asynchronous operation resumes in the first routine step after it is done.
struct AsyncAwaiter {
    AsyncOperationPtr operation;
    bool await_ready() const { return !operation || operation->IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

template <typename Op>
requires std::is_base_of_v<AsyncOperation, Op>
    AsyncAwaiter operator co_await(const std::shared_ptr<Op>& operation) {
    return AsyncAwaiter{operation};
}

} // namespace eng
