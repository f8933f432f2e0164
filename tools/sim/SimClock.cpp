/*
 * Keeps the larger time: MoveTo(1.0) after 2.5 leaves 2.5.
 */
#include "tools/sim/SimClock.h"

#include <algorithm>

namespace sim {

void SimClock::MoveTo(double seconds) {
    _now = std::max(_now, seconds);
}

} // namespace sim
