#pragma once

#include <chrono>

namespace eng {

/// Source of the frame time: seconds since some fixed start, never going back.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    [[nodiscard]] virtual double Now() = 0;
};

/// The real monotonic clock.
class SteadyFrameClock final : public FrameClock {
public:
    SteadyFrameClock() : _start(std::chrono::steady_clock::now()) {}
    [[nodiscard]] double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

/// A clock that moves by a fixed step each time it is read, for tests and headless runs.
class FixedStepFrameClock final : public FrameClock {
public:
    explicit FixedStepFrameClock(double step) : _step(step) {}
    [[nodiscard]] double Now() override {
        const double now = _now;
        _now += _step;
        return now;
    }
    void SetStep(double step) { _step = step; }
    [[nodiscard]] double Step() const { return _step; }

private:
    double _step;
    double _now = 0.0;
};

/// Source of the UTC wall-clock time (hearts and timers run on it).
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    [[nodiscard]] virtual TimePoint NowUtc() = 0;
};

/// The system's wall clock.
class SystemWallClock final : public WallClock {
public:
    [[nodiscard]] TimePoint NowUtc() override { return std::chrono::system_clock::now(); }
};

/// A wall clock that stands still until moved, for tests ("an hour later").
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(TimePoint start = TimePoint{std::chrono::hours(24 * 365 * 56)}) : _now(start) {}
    [[nodiscard]] TimePoint NowUtc() override { return _now; }
    void Set(TimePoint now) { _now = now; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }

private:
    TimePoint _now;
};

} // namespace eng
