#include "tools/sim/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

PlayerModel::PlayerModel(const PlayerProfile& profile, unsigned seed) : _profile(profile), _random(seed) {}

void PlayerModel::BeginPlay() {
    // A fixed pace draws nothing, so a metronome player leaves the random sequence to the taps.
    _tapsPerSecond = _profile.maxTapsPerSecond > _profile.minTapsPerSecond
                         ? std::uniform_real_distribution<double>(_profile.minTapsPerSecond,
                                                                  _profile.maxTapsPerSecond)(_random)
                         : _profile.minTapsPerSecond;
}

double PlayerModel::NextInterval() {
    if (_tapsPerSecond <= 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double mean = 1.0 / _tapsPerSecond;
    if (_profile.spread <= 0.0) {
        return mean;
    }
    // Log-normal: never negative, with the given mean and relative spread.
    const double sigma = std::sqrt(std::log1p(_profile.spread * _profile.spread));
    return std::lognormal_distribution<double>(std::log(mean) - sigma * sigma / 2.0, sigma)(_random);
}

int PlayerModel::ChooseColumn(int lowestColumn) {
    if (!std::bernoulli_distribution(std::clamp(_profile.wrongTapChance, 0.0, 1.0))(_random)) {
        return lowestColumn;
    }
    return (lowestColumn + 1 + std::uniform_int_distribution<int>(0, 2)(_random)) % 4;
}

} // namespace sim
