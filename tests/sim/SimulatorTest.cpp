/*
 * Tests the simulator's command from its arguments to the printed table, along with the option
 * parser and the statistics behind each row. RunSim calls the command's Main in this process with
 * string streams for its output, and RowOf picks one level's line from the table so that tests can
 * compare or read it. The parser and LevelStats are also tested directly with small inputs worked
 * out by hand.
 */
#include "tools/sim/Simulator.h"
#include "tools/sim/LevelStats.h"
#include "tools/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using sim::SimOptions;

// The views point into the given strings and own nothing. A temporary vector will do for a call in
// the same expression, but the views must not be kept beyond it.
std::vector<std::string_view> Words(const std::vector<std::string>& words) {
    return {words.begin(), words.end()};
}

/// Runs the command over the build's package.
struct Command {
    // 0 when the run or the help succeeded, 1 when a level cannot be played, 2 when the command
    // line is wrong.
    int status = 0;
    std::string out;
    std::string err;
};
// Puts the package option before the caller's own. The arguments are taken by value, so the
// insertion stays local and the strings outlive the views passed to Main.
Command RunSim(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--package", GLINTRA_PACKAGE_DIR});
    std::ostringstream out;
    std::ostringstream err;
    const int status = sim::Simulator::Main(Words(arguments), out, err);
    return {status, out.str(), err.str()};
}

/// The table's row of a level ("    3 ..."), empty when it has none.
std::string RowOf(const std::string& table, int level) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int first = 0;
        // Comparing the whole number keeps level 1 from matching the row of level 10. Heading
        // lines do not begin with a number and are passed over.
        if (words >> first && first == level) {
            return line;
        }
    }
    return {};
}

TEST(SimOptions, ReadsTheCommandLine) {
    const SimOptions::Parsed parsed = SimOptions::Parse(
        Words({"--levels", "3-5,9", "--taps", "1.5-2.5", "--spread", "0", "--wrong", "0.01", "--trials", "7",
               "--seed", "42", "--frame-step", "0.0166", "--level-table", "t.json"}));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SimOptions& o = parsed.options;
    // Ranges include both ends, and single levels can follow them after a comma.
    EXPECT_EQ(o.levels, (std::vector<int>{3, 4, 5, 9}));
    EXPECT_EQ(o.player.minTapsPerSecond, 1.5);
    EXPECT_EQ(o.player.maxTapsPerSecond, 2.5);
    EXPECT_EQ(o.player.spread, 0.0);
    EXPECT_EQ(o.player.wrongTapChance, 0.01);
    EXPECT_EQ(o.trials, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.frameStep, 0.0166);
    EXPECT_EQ(o.levelTable, "t.json");
    // A single rate sets both ends of the range, so the player keeps one pace.
    EXPECT_EQ(SimOptions::Parse(Words({"--taps", "2"})).options.player.maxTapsPerSecond, 2.0);
}

TEST(SimOptions, RefusesWhatCannotBePlayed) {
    // Covers reversed ranges, numbers out of bounds, an empty list item, text in place of a
    // number, an option without its value, an unknown option, and a number with letters after it.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{{"--levels", "5-3"},
                                                                                       {"--levels", "0-2"},
                                                                                       {"--levels", "1,,2"},
                                                                                       {"--levels", "x"},
                                                                                       {"--taps", "2.5-1.5"},
                                                                                       {"--taps", "-1"},
                                                                                       {"--spread", "-0.1"},
                                                                                       {"--wrong", "1.5"},
                                                                                       {"--trials", "0"},
                                                                                       {"--seed", "-1"},
                                                                                       {"--frame-step", "1"},
                                                                                       {"--levels"},
                                                                                       {"--players", "3"},
                                                                                       {"--trials", "3x"}}) {
        EXPECT_FALSE(SimOptions::Parse(Words(words)).ok()) << words.front() << " " << words.back();
    }
}

TEST(SimCommand, PrintsOneRowPerLevelAndTellsWhatIsWrong) {
    const Command run = RunSim({"--levels", "1,2", "--trials", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(sim::LevelStats::Heading()), std::string::npos);
    EXPECT_FALSE(RowOf(run.out, 1).empty()) << run.out;
    EXPECT_FALSE(RowOf(run.out, 2).empty()) << run.out;
    EXPECT_TRUE(RowOf(run.out, 3).empty()) << run.out;

    const Command missing = RunSim({"--levels", "9999", "--trials", "1"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("level 9999"), std::string::npos) << missing.err;
    // A misspelled option is a command line error with its own status, apart from a level that is
    // not there.
    EXPECT_EQ(RunSim({"--trails", "1"}).status, 2);
    EXPECT_EQ(RunSim({"--help"}).status, 0);
}

TEST(SimCommand, TheSameSeedPlaysTheSameWhateverLevelsRunBeside) {
    const std::vector<std::string> casual{"--trials", "12", "--taps", "1.5-2.5", "--wrong", "0.01"};
    // Adds the shared player options after the given ones, so the runs differ only in levels and
    // seed.
    auto with = [&casual](std::vector<std::string> more) {
        more.insert(more.end(), casual.begin(), casual.end());
        return RunSim(more);
    };
    const Command both = with({"--levels", "2-3", "--seed", "5"});
    const Command again = with({"--levels", "2-3", "--seed", "5"});
    const Command alone = with({"--levels", "3", "--seed", "5"});
    const Command other = with({"--levels", "2-3", "--seed", "6"});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, again.out);
    // Holds only while a level's random numbers depend on the seed and the level, not on what was
    // played before it. One generator running on from level 2 into level 3 would break this.
    EXPECT_EQ(RowOf(alone.out, 3), RowOf(both.out, 3));
    EXPECT_NE(other.out, both.out) << "another seed, other plays";
}

TEST(SimCommand, PlaysALevelTableGivenInPlaceOfThePackages) {
    // Level 1 at a tenth of a second a pixel: 12 s for 120 tiles, beyond a player of 2 taps a second.
    const std::filesystem::path table = std::filesystem::temp_directory_path() /
                                        ("glintra-sim-level-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(table) << R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 0.1}]})";
    const Command tight = RunSim(
        {"--levels", "1", "--trials", "3", "--taps", "2", "--wrong", "0", "--level-table", table.string()});
    // Removed before the first assertion, so that a failing test leaves no file behind.
    std::filesystem::remove(table);
    ASSERT_EQ(tight.status, 0) << tight.err;
    const std::string row = RowOf(tight.out, 1);
    std::istringstream words(row);
    int level = 0;
    double secondsPerPixel = 0;
    int groups = 0;
    std::string pixels;
    int plays = 0;
    // If the row ends early, the reads that fail leave -1 here. Starting from 0 would let a row
    // without this column pass as no clears.
    double clear = -1;
    double time = -1;
    words >> level >> secondsPerPixel >> groups >> pixels >> plays >> clear >> time;
    EXPECT_DOUBLE_EQ(secondsPerPixel, 0.1) << row;
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(clear, 0.0) << row;
    // Both shares are percentages: at 2 taps a second the 119 gaps take 59.5 s against a limit of
    // 12 s, so every play runs out of time.
    EXPECT_EQ(time, 100.0) << row;
}

TEST(LevelStats, CountsClearsAndAveragesOnlyWhatTheyPaid) {
    using End = sim::PlayResult::E_End;
    sim::LevelStats stats(4, 0.6f, {120, 120, 100});
    // The fields are end, pixels, limit, seconds left, coins and taps. Limits are pixels times 0.6
    // s, so 120 gives 72 and 100 gives 60.
    for (const sim::PlayResult& result : {sim::PlayResult{End::CLEARED, 120, 72.0f, 12.5f, 120, 120},
                                          sim::PlayResult{End::CLEARED, 120, 72.0f, 3.9f, 30, 120},
                                          sim::PlayResult{End::TIME_OVER, 100, 60.0f, 0.0f, 0, 90},
                                          sim::PlayResult{End::WRONG_TAP, 120, 72.0f, 20.0f, 0, 30}}) {
        stats.Add(result);
    }
    EXPECT_EQ(stats.plays(), 4);
    EXPECT_DOUBLE_EQ(stats.ClearChance(), 0.5);
    EXPECT_EQ(stats.timeOvers(), 1);
    EXPECT_EQ(stats.wrongTaps(), 1);
    // (12.5 + 3.9) / 2 = 8.2. Counting the wrong tap's 20 s as well would give 12.1.
    EXPECT_NEAR(stats.MeanSecondsLeft(), 8.2, 1e-6) << "a wrong tap's time left is no clear's";
    EXPECT_DOUBLE_EQ(stats.MeanCoinsPerClear(), 75.0);
    // The mean of 75 coins a clear, (120 + 30) / 2, times the level's three groups.
    EXPECT_DOUBLE_EQ(stats.CoinsPerLevel(), 225.0);
    // With no clears the mean is a plain 0 and not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(sim::LevelStats(1, 0.5f, {120}).MeanSecondsLeft(), 0.0) << "no clear, no mean";
}

} // namespace
