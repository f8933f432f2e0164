/*
 * Tallies how the plays of one level ended and formats the tally as a line of a text table. Add
 * sorts each result into one counter and sums seconds and coins for clears only, so the means
 * divide by clears, not plays. Heading and Row must keep the same column widths.
 */
#include "tools/sim/LevelStats.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

double Share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

} // namespace

LevelStats::LevelStats(int level, float secondsPerPixel, std::vector<int> groupSizes)
    : _level(level), _secondsPerPixel(secondsPerPixel), _groupSizes(std::move(groupSizes)) {}

void LevelStats::Add(const PlayResult& result) {
    ++_plays;
    switch (result.end) {
    case PlayResult::E_End::CLEARED:
        ++_clears;
        _secondsLeft += result.secondsLeft;
        _coins += result.coins;
        break;
    case PlayResult::E_End::TIME_OVER:
        ++_timeOvers;
        break;
    case PlayResult::E_End::WRONG_TAP:
        ++_wrongTaps;
        break;
    // A play still at NONE counts as given up, so the four counters add up to _plays.
    case PlayResult::E_End::NONE:
    case PlayResult::E_End::GAVE_UP:
        ++_givenUp;
        break;
    }
}

double LevelStats::ClearChance() const {
    return Share(_clears, _plays);
}

double LevelStats::MeanSecondsLeft() const {
    return _clears > 0 ? _secondsLeft / _clears : 0.0;
}

double LevelStats::MeanCoinsPerClear() const {
    return _clears > 0 ? static_cast<double>(_coins) / _clears : 0.0;
}

double LevelStats::CoinsPerLevel() const {
    // Each clear weighs the same whatever its group: 2 clears paying 30 coins together mean 15
    // each, so 4 groups give 60.
    return MeanCoinsPerClear() * static_cast<double>(_groupSizes.size());
}

std::string LevelStats::Heading() {
    char line[160];
    std::snprintf(line, sizeof line, "%5s %6s %6s %9s %6s %7s %6s %6s %8s %8s %8s", "level", "s/px", "groups",
                  "pixels", "plays", "clear%", "time%", "tap%", "left s", "coins/cl", "coins/lv");
    return line;
}

std::string LevelStats::Row() const {
    // For an empty list both iterators are end() and must not be dereferenced, hence the 0 below.
    const auto [smallest, largest] = std::minmax_element(_groupSizes.begin(), _groupSizes.end());
    char sizes[32];
    std::snprintf(sizes, sizeof sizes, "%d-%d", _groupSizes.empty() ? 0 : *smallest,
                  _groupSizes.empty() ? 0 : *largest);
    char line[160];
    // Given-up plays have no column, so the three percentages fall short of 100 when there are
    // some.
    std::snprintf(line, sizeof line, "%5d %6.3f %6zu %9s %6d %7.1f %6.1f %6.1f %8.2f %8.1f %8.0f", _level,
                  static_cast<double>(_secondsPerPixel), _groupSizes.size(), sizes, _plays,
                  100.0 * ClearChance(), 100.0 * Share(_timeOvers, _plays), 100.0 * Share(_wrongTaps, _plays),
                  MeanSecondsLeft(), MeanCoinsPerClear(), CoinsPerLevel());
    return line;
}

} // namespace sim
