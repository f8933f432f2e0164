#pragma once

namespace sim {

/// How a simulated player taps: a pace drawn for each play from a range, a spread of the time between two
/// taps around that pace, and a chance that a tap lands on a wrong column.
struct PlayerProfile {
    /// Taps a second; each play draws its pace evenly from [minTapsPerSecond, maxTapsPerSecond].
    double minTapsPerSecond = 1.5;
    double maxTapsPerSecond = 2.5;
    /// Standard deviation of the time between two taps over its mean (0: a metronome).
    double spread = 0.3;
    /// Chance of each tap going to one of the three other columns.
    double wrongTapChance = 0.002;
};

} // namespace sim
