/*
 * Runs the whole command: it parses the arguments, starts one headless game, plays the chosen
 * levels in it and prints a row for each. Main hands the options to a Simulator, Run finds the
 * package and opens the levels in turn, and PlayLevel feeds the plays into a LevelStats. The
 * levels share one game, so its random numbers are seeded anew before each is opened. A failure in
 * Run ends the command with an error text and no partial table.
 */
#include "tools/sim/Simulator.h"

#include "engine/platform/PackageLocator.h"
#include "engine/platform/PlatformPaths.h"
#include "frame/GameSettings.h"
#include "frame/Utility.h"
#include "tools/sim/GroupPlay.h"
#include "tools/sim/PlayerModel.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

namespace sim {

namespace {

/// One seed per level from the run's seed and the level's number.
unsigned LevelSeed(unsigned seed, int level) {
    // The two numbers go in as separate entries, so seed 1 with level 2 is a different input from
    // seed 2 with level 1, which a plain sum would not tell apart.
    std::seed_seq sequence{seed, static_cast<unsigned>(level)};
    unsigned out = 0;
    sequence.generate(&out, &out + 1);
    return out;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // An empty file gives an empty text; nullopt is kept for a file that cannot be opened.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

Simulator::Simulator(SimOptions options) : _options(std::move(options)) {}

std::optional<std::vector<LevelStats>> Simulator::Run(std::string& error) {
    const eng::PackageLocator::Result package = eng::PackageLocator::Find(
        _options.package, eng::PlatformPaths::ExecutablePath(), GameSettings::FILE_NAME);
    if (!package.found()) {
        error = package.error + " (choose one with --package DIR)";
        return std::nullopt;
    }
    std::optional<std::string> levelTable;
    if (!_options.levelTable.empty()) {
        levelTable = ReadText(_options.levelTable);
        if (!levelTable) {
            error = "cannot read " + _options.levelTable.string();
            return std::nullopt;
        }
    }
    const std::unique_ptr<HeadlessGame> game = HeadlessGame::Start(package.folder, levelTable, error);
    if (!game) {
        return std::nullopt;
    }
    const std::vector<int> levels = _options.levels.empty() ? game->LevelIds() : _options.levels;
    std::vector<LevelStats> report;
    for (const int id : levels) {
        // Seeding comes before OpenLevel, so that any random numbers drawn while the level is
        // opened also follow from its own seed.
        Utility::SeedRandom(LevelSeed(_options.seed, id));
        const std::optional<HeadlessGame::Level> level = game->OpenLevel(id);
        if (!level) {
            error = "level " + std::to_string(id) + " has no row in the level table or no picture";
            return std::nullopt;
        }
        report.push_back(PlayLevel(*game, *level));
    }
    return report;
}

LevelStats Simulator::PlayLevel(HeadlessGame& game, const HeadlessGame::Level& level) const {
    // The player starts from the same seed value but has its own generator, so its draws are not
    // shifted by those of the game.
    PlayerModel player(_options.player, LevelSeed(_options.seed, level.id));
    GroupPlay play(game, player, _options.frameStep);
    LevelStats stats(level.id, level.secondsPerPixel, level.groupSizes);
    const int groups = static_cast<int>(level.groupSizes.size());
    for (int trial = 0; trial < _options.trials; ++trial) {
        // The groups take turns: 5 trials over 3 groups play 0, 1, 2, 0, 1, so the first groups
        // get one play more when the trials do not divide evenly.
        stats.Add(play.Play(level.id, trial % groups));
    }
    return stats;
}

std::string Simulator::Describe() const {
    const PlayerProfile& player = _options.player;
    char pace[64];
    // The same test as in PlayerModel::BeginPlay, so the text speaks of a drawn pace only when one
    // is drawn.
    if (player.maxTapsPerSecond > player.minTapsPerSecond) {
        std::snprintf(pace, sizeof pace, "%.2f-%.2f taps/s (each play's pace drawn evenly)",
                      player.minTapsPerSecond, player.maxTapsPerSecond);
    } else {
        std::snprintf(pace, sizeof pace, "%.2f taps/s", player.minTapsPerSecond);
    }
    char line[1024];
    std::snprintf(
        line, sizeof line,
        "player: %s, spread %.2f, wrong taps %.2f %%; %d plays per level, seed %u, %s\n"
        "clear%%: cleared without a continue; time%%, tap%%: failed by the clock, by a wrong tap;\n"
        "left s, coins/cl: mean seconds left and coins of a clear; coins/lv: a whole level's clears\n",
        pace, player.spread, 100.0 * player.wrongTapChance, _options.trials, _options.seed,
        _options.frameStep > 0.0 ? "fixed frames" : "frames end at taps");
    return line;
}

int Simulator::Main(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err) {
    const SimOptions::Parsed parsed = SimOptions::Parse(arguments);
    // Errors are checked before help, so a bad argument beside --help still exits with 2; a failed
    // run exits with 1.
    if (!parsed.ok()) {
        err << "glintra-sim: " << parsed.error << "\n" << SimOptions::Usage();
        return 2;
    }
    if (parsed.options.help) {
        out << SimOptions::Usage();
        return 0;
    }
    Simulator simulator(parsed.options);
    std::string error;
    const std::optional<std::vector<LevelStats>> report = simulator.Run(error);
    if (!report) {
        err << "glintra-sim: " << error << "\n";
        return 1;
    }
    out << simulator.Describe() << LevelStats::Heading() << "\n";
    for (const LevelStats& level : *report) {
        out << level.Row() << "\n";
    }
    return 0;
}

} // namespace sim
