#pragma once

#include "engine/core/Clock.h"

namespace sim {

/// The simulator's frame clock: it reads whatever time the simulator moved it to, so a frame may end
/// exactly at the player's next tap, as fast as the machine runs.
class SimClock final : public eng::FrameClock {
public:
    [[nodiscard]] double Now() override { return _now; }
    /// Moves the clock on; a time before the current one is ignored (frame time never goes back).
    void MoveTo(double seconds);
    [[nodiscard]] double now() const { return _now; }

private:
    double _now = 0.0;
};

} // namespace sim
