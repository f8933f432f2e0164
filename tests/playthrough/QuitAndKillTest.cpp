#include "Snapshot.h"
#include "support/ChildProcess.h"

#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using playthrough::Snapshot;
using namespace std::chrono_literals;

constexpr const char* SCRIPT = "--gtest_filter=Playthrough.ANewPlayersFirstDays";
constexpr const char* RESTART = "--gtest_filter=Playthrough.ARestartReachesTheWorldMapWithEveryRecordWhole";

/// The play-through and the restarts run in processes of their own, each on a data folder it is given, so
/// that a restart starts from what the files hold and nothing else.
class PlaythroughRuns : public ::testing::Test {
protected:
    struct Run {
        std::filesystem::path data;
        std::filesystem::path journal;
    };

    Run NewRun(const std::string& name_) const {
        const std::filesystem::path folder = test.TempDir() / name_;
        std::filesystem::create_directories(folder);
        return {folder / "data", folder / "journal.jsonl"};
    }

    static std::string LogOf(const Run& run_, const char* filter_) {
        return (run_.data.parent_path() / (std::string(filter_).substr(16) + ".log")).string();
    }

    std::unique_ptr<apptest::ChildProcess> Start(const Run& run_, const char* filter_) const {
        apptest::ChildProcess::Options options;
        options.arguments = {"/proc/self/exe", filter_};
        options.environment = {"GLINTRA_PLAYTHROUGH_DATA=" + run_.data.string(),
                               "GLINTRA_PLAYTHROUGH_JOURNAL=" + run_.journal.string(),
                               "GLINTRA_PLAYTHROUGH_SHOTS=" + (run_.data.parent_path() / "shots").string()};
        options.outputPath = LogOf(run_, filter_);
        std::string error;
        auto child = apptest::ChildProcess::Start(options, error);
        EXPECT_NE(child, nullptr) << error;
        return child;
    }

    /// Runs to its end; the exit status (-1 when it had to be stopped), with the failures of its log
    /// printed when it failed.
    int RunToTheEnd(const Run& run_, const char* filter_, std::chrono::seconds limit_ = 600s) const {
        auto child = Start(run_, filter_);
        if (!child) {
            return -1;
        }
        const std::optional<int> status = child->Wait(limit_);
        if (status != 0) {
            std::printf("%s", apptest::RunCommand("grep -B3 -A8 'Failure\\|gave up' '" +
                                                  LogOf(run_, filter_) + "' | head -60")
                                  .c_str());
        }
        return status ? *status : -1;
    }

    /// The state a restart on the run's folder finds, or nothing when the restart failed.
    std::optional<Snapshot> Restart(const Run& run_) const {
        const std::size_t before = Snapshot::ReadJournal(run_.journal).size();
        if (RunToTheEnd(run_, RESTART, 120s) != 0) {
            return std::nullopt;
        }
        const std::vector<Snapshot> steps = Snapshot::ReadJournal(run_.journal);
        if (steps.size() != before + 1) {
            return std::nullopt;
        }
        return steps.back();
    }

    eng::testing::TestEngine test;
};

/// Each tutorial a step shows is marked as it ends, so a step in flight may have marked some of its
/// tutorials: every mark must be the last step's or the next one's.
bool TutorialsBetween(const Snapshot& restarted_, const Snapshot& last_, const Snapshot& next_) {
    if (restarted_.listTutorial.size() != last_.listTutorial.size() ||
        restarted_.listTutorial.size() != next_.listTutorial.size()) {
        return false;
    }
    for (std::size_t i = 0; i < restarted_.listTutorial.size(); ++i) {
        if (restarted_.listTutorial[i] != last_.listTutorial[i] &&
            restarted_.listTutorial[i] != next_.listTutorial[i]) {
            return false;
        }
    }
    return true;
}

/// Whether `restarted_` is the killed run's last finished state (`last_`) or that state with the step in
/// flight done as the reference run did it. The bonus stage pays what the player happened to catch, so that
/// step's coins may be any gain.
bool LastOrInFlightDone(const Snapshot& restarted_, const Snapshot& last_, const Snapshot& referenceLast_,
                        const Snapshot* referenceNext_) {
    const Snapshot& next = referenceNext_ ? *referenceNext_ : last_;
    if (!TutorialsBetween(restarted_, last_, next)) {
        return false;
    }
    Snapshot asLast = last_;
    asLast.listTutorial = restarted_.listTutorial;
    if (restarted_.SameKeptState(asLast)) {
        return true;
    }
    if (!referenceNext_) {
        return false;
    }
    Snapshot expected = next;
    expected.listTutorial = restarted_.listTutorial;
    expected.nCoin = last_.nCoin + (next.nCoin - referenceLast_.nCoin);
    if (next.strStep == "bonus stage" && restarted_.nCoin >= last_.nCoin) {
        expected.nCoin = restarted_.nCoin;
    }
    return restarted_.SameKeptState(expected);
}

TEST_F(PlaythroughRuns, QuitAndRestartFindsEverythingWhereItWas) {
    const Run run = NewRun("quit");
    ASSERT_EQ(RunToTheEnd(run, SCRIPT), 0)
        << "the play-through itself failed: see its log beside " << run.data;
    const std::vector<Snapshot> steps = Snapshot::ReadJournal(run.journal);
    ASSERT_FALSE(steps.empty());
    const Snapshot atQuit = steps.back();
    ASSERT_EQ(atQuit.strStep, "end");

    const std::optional<Snapshot> restarted = Restart(run);
    ASSERT_TRUE(restarted) << "the restart did not reach the world map with its records whole";
    EXPECT_TRUE(restarted->SameKeptState(atQuit))
        << "quit:    " << atQuit.Describe() << "\nrestart: " << restarted->Describe();
    // Hearts regrow while the game is away, and the countdown to the next one goes on from where it was.
    EXPECT_GE(restarted->nHeart, atQuit.nHeart);
    if (restarted->nHeart == atQuit.nHeart && atQuit.nHeart < 5) {
        EXPECT_GT(restarted->nHeartSeconds, 0.0f);
        EXPECT_LE(restarted->nHeartSeconds, atQuit.nHeartSeconds + 1.0f);
    }
    EXPECT_GT(atQuit.nOpenGroups, 0) << "the script leaves a started picture behind";
}

// Killed at seeded moments across the play-through, each run's restart must find the state of the last
// step it finished or of the step it was in (that step done); nothing else is lost or granted.
TEST_F(PlaythroughRuns, AKillAtAnyMomentLosesNothingButTheActionInFlight) {
    const Run reference = NewRun("reference");
    // The moments fall between the start and the script's last step, not in the shutdown after it.
    const auto started = std::chrono::steady_clock::now();
    auto script = Start(reference, SCRIPT);
    ASSERT_NE(script, nullptr);
    double seconds = 0.0;
    while (!script->Wait(20ms)) {
        const std::vector<Snapshot> written = Snapshot::ReadJournal(reference.journal);
        if (seconds == 0.0 && !written.empty() && written.back().strStep == "end") {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
    }
    ASSERT_EQ(script->Wait(0ms), 0) << "the play-through itself failed: see its log beside "
                                    << reference.data;
    ASSERT_GT(seconds, 0.0) << "the play-through never reached its end";
    const std::vector<Snapshot> steps = Snapshot::ReadJournal(reference.journal);
    ASSERT_GE(steps.size(), 2u);

    const char* pointsSetting = std::getenv("GLINTRA_KILL_POINTS");
    const int points = pointsSetting ? std::max(1, std::atoi(pointsSetting)) : 24;
    std::mt19937 random(20261224);
    std::uniform_real_distribution<double> moment(0.05 * seconds, 0.98 * seconds);
    for (int point = 0; point < points; ++point) {
        const Run run = NewRun("kill" + std::to_string(point));
        const double at = moment(random);
        auto child = Start(run, SCRIPT);
        ASSERT_NE(child, nullptr);
        if (child->Wait(std::chrono::milliseconds(static_cast<int>(at * 1000.0)))) {
            continue; // it finished before the moment came: nothing to kill
        }
        child->Signal(SIGKILL);
        ASSERT_TRUE(child->Wait(10s));
        const std::size_t done = Snapshot::ReadJournal(run.journal).size();
        const std::string where =
            "kill " + std::to_string(point) + " at " + std::to_string(at) + " s, after " +
            std::to_string(done) + " steps (" +
            (done > 0 ? steps[std::min(done, steps.size()) - 1].strStep : "before the boot") + ")";
        std::printf("%s\n", where.c_str());
        const std::optional<Snapshot> restarted = Restart(run);
        ASSERT_TRUE(restarted) << where << ": the restart did not reach the world map with its records whole";
        if (done == 0) {
            continue; // killed during the first boot: any fresh state will do
        }
        // The run's own journal: the bonus stage's catch differs from run to run.
        const Snapshot last = Snapshot::ReadJournal(run.journal)[done - 1];
        EXPECT_TRUE(LastOrInFlightDone(*restarted, last, steps[done - 1],
                                       done < steps.size() ? &steps[done] : nullptr))
            << where << "\nlast step: " << last.Describe() << "\nrestart:   " << restarted->Describe()
            << "\nreference: " << (done < steps.size() ? steps[done].Describe() : std::string("(none)"));
    }
}

} // namespace
