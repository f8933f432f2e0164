#pragma once

#include "tools/sim/PlayerProfile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// The simulator's command line.
struct SimOptions {
    /// Levels to play, in order; empty: every level of the table.
    std::vector<int> levels;
    PlayerProfile player;
    /// Plays per level, the level's groups in turn.
    int trials = 200;
    unsigned seed = 1;
    /// Fixed frame time in seconds; 0: every frame ends at the player's next tap.
    double frameStep = 0.0;
    /// The application package; empty: the one beside the program.
    std::filesystem::path package;
    /// A level table text to play instead of the package's; empty: the package's.
    std::filesystem::path levelTable;
    bool help = false;

    /// The options, or `error` naming what is wrong.
    struct Parsed;
    [[nodiscard]] static Parsed Parse(const std::vector<std::string_view>& arguments);
    [[nodiscard]] static std::string Usage();
};

struct SimOptions::Parsed {
    SimOptions options;
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

} // namespace sim
