#pragma once

#include "tools/sim/HeadlessGame.h"
#include "tools/sim/LevelStats.h"
#include "tools/sim/SimOptions.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

/// Plays the chosen levels with the chosen player and reports them level by level. Each level is seeded
/// from the seed and its number, so a level plays the same whichever others run with it.
class Simulator {
public:
    explicit Simulator(SimOptions options);

    /// Plays every chosen level; empty with `error` set when the game cannot start or a level cannot be
    /// played (no row, no picture).
    [[nodiscard]] std::optional<std::vector<LevelStats>> Run(std::string& error);
    /// The command: the table on `out`, problems on `err`; the exit status.
    static int Main(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);
    /// The lines above the table: the player and the run.
    [[nodiscard]] std::string Describe() const;

private:
    [[nodiscard]] LevelStats PlayLevel(HeadlessGame& game, const HeadlessGame::Level& level) const;

    SimOptions _options;
};

} // namespace sim
