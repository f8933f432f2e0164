#pragma once

namespace sim {

/// How one play of one group ended.
struct PlayResult {
    enum class E_End { NONE = 0, CLEARED, TIME_OVER, WRONG_TAP, GAVE_UP };

    E_End end = E_End::NONE;
    int pixels = 0;
    /// The group's time limit and the seconds the game had left when it ended.
    float limit = 0.0f;
    float secondsLeft = 0.0f;
    /// Coins the clear pays for the time left (0 unless cleared).
    int coins = 0;
    /// Taps the player made, wrong ones included.
    int taps = 0;
};

} // namespace sim
