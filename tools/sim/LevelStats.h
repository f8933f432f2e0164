#pragma once

#include "tools/sim/PlayResult.h"

#include <string>
#include <vector>

namespace sim {

/// What the plays of one level came to: how often a group was cleared without a continue, how the rest
/// ended, the seconds left and the coins of the clears.
class LevelStats {
public:
    LevelStats(int level, float secondsPerPixel, std::vector<int> groupSizes);

    void Add(const PlayResult& result);

    /// The table's heading and one row per level, in the same columns.
    [[nodiscard]] static std::string Heading();
    [[nodiscard]] std::string Row() const;

    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int plays() const { return _plays; }
    [[nodiscard]] int clears() const { return _clears; }
    [[nodiscard]] int timeOvers() const { return _timeOvers; }
    [[nodiscard]] int wrongTaps() const { return _wrongTaps; }
    [[nodiscard]] int givenUp() const { return _givenUp; }
    /// Shares of the plays, 0..1.
    [[nodiscard]] double ClearChance() const;
    /// Averages over the clears (0 without one).
    [[nodiscard]] double MeanSecondsLeft() const;
    [[nodiscard]] double MeanCoinsPerClear() const;
    /// What clearing every group of the level pays for time, at the mean of a clear.
    [[nodiscard]] double CoinsPerLevel() const;

private:
    int _level;
    float _secondsPerPixel;
    std::vector<int> _groupSizes;
    int _plays = 0;
    int _clears = 0;
    int _timeOvers = 0;
    int _wrongTaps = 0;
    int _givenUp = 0;
    double _secondsLeft = 0.0;
    long long _coins = 0;
};

} // namespace sim
