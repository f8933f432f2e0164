#pragma once

#include "tools/sim/PlayerProfile.h"

#include <random>

namespace sim {

/// One simulated player, seeded, so the same seed taps the same way.
class PlayerModel {
public:
    PlayerModel(const PlayerProfile& profile, unsigned seed);

    /// Starts a play: draws its pace.
    void BeginPlay();
    /// Seconds until the next tap (infinite for a pace of 0: the player never taps again).
    [[nodiscard]] double NextInterval();
    /// The column tapped when the lowest tile stands in `lowestColumn` (0..3).
    [[nodiscard]] int ChooseColumn(int lowestColumn);
    /// The pace of the current play.
    [[nodiscard]] double tapsPerSecond() const { return _tapsPerSecond; }

private:
    PlayerProfile _profile;
    std::mt19937 _random;
    double _tapsPerSecond = 0.0;
};

} // namespace sim
