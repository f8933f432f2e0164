/*
 * Plays single groups of tiles in the headless game with a modelled player and checks how each
 * play ends, how many taps it took and how much time was left. A test opens a level, builds a
 * PlayerModel from a profile and a seed, and hands it with the fixture's game to a GroupPlay. The
 * clock starts with the first right tap, so a group of n tiles costs n - 1 gaps between taps.
 * Expected times are worked out from that rule and the level's own seconds per pixel.
 */
#include "SimFixture.h"

#include "tools/sim/GroupPlay.h"
#include "tools/sim/PlayerModel.h"

#include <cmath>

namespace {

using sim::GroupPlay;
using sim::PlayerModel;
using sim::PlayerProfile;
using End = sim::PlayResult::E_End;
using sim_test::SimFixture;

// A player with equal lowest and highest rate, no spread and no wrong taps, so the gaps between
// taps are even and results can be computed exactly.
PlayerProfile Metronome(double tapsPerSecond) {
    return PlayerProfile{tapsPerSecond, tapsPerSecond, 0.0, 0.0};
}

class GroupPlays : public SimFixture {
protected:
    // Reports a level that does not open and returns an empty Level, because a helper that returns
    // a value cannot use ASSERT to end the test.
    sim::HeadlessGame::Level Open(int level) {
        const auto opened = game->OpenLevel(level);
        EXPECT_TRUE(opened) << level;
        return opened.value_or(sim::HeadlessGame::Level{});
    }
};

TEST_F(GroupPlays, APerfectFastPlayerClearsEveryGroupWithTheTimeThePaceLeaves) {
    constexpr double pace = 10.0;
    PlayerModel player(Metronome(pace), 1);
    GroupPlay play(*game, player, 0.0);
    for (const int id : {1, 25, 50}) {
        const auto level = Open(id);
        for (int group = 0; group < static_cast<int>(level.groupSizes.size()); ++group) {
            const sim::PlayResult result = play.Play(id, group);
            const int pixels = level.groupSizes[static_cast<std::size_t>(group)];
            ASSERT_EQ(result.end, End::CLEARED) << "level " << id << " group " << group;
            EXPECT_EQ(result.pixels, pixels);
            EXPECT_EQ(result.taps, pixels) << "no tap is wasted";
            EXPECT_NEAR(result.limit, level.secondsPerPixel * static_cast<float>(pixels), 1e-3);
            // The first tap starts the clock; every later one costs a tenth of a second.
            EXPECT_NEAR(result.secondsLeft, result.limit - (pixels - 1) / pace, 2e-3) << "level " << id;
            // Whole seconds left pay ten coins each and the fraction pays nothing: 12.5 s left
            // gives 120.
            EXPECT_EQ(result.coins, static_cast<int>(std::floor(result.secondsLeft)) * 10);
        }
    }
}

TEST_F(GroupPlays, APlayerWhoStopsAfterTheFirstTapRunsOutOfTime) {
    // At zero taps a second no second tap ever comes, yet the first one is still made and starts
    // the clock.
    PlayerModel player(Metronome(0.0), 1);
    GroupPlay play(*game, player, 0.0);
    Open(3);
    const double start = game->now();
    const sim::PlayResult result = play.Play(3, 0);
    EXPECT_EQ(result.end, End::TIME_OVER);
    EXPECT_EQ(result.taps, 1);
    EXPECT_EQ(result.secondsLeft, 0.0f);
    EXPECT_EQ(result.coins, 0);
    EXPECT_GE(game->now() - start, result.limit) << "the whole limit ran on the game's clock";
}

TEST_F(GroupPlays, APaceJustUnderTheNeedFailsByTheClockAndJustOverItClears) {
    struct Case {
        int level;
        double share; // of the pace the group needs
        End end;
    };
    for (const Case c :
         {Case{1, 0.97, End::TIME_OVER}, Case{1, 1.03, End::CLEARED}, Case{10, 0.97, End::TIME_OVER},
          Case{10, 1.03, End::CLEARED}, Case{50, 0.97, End::TIME_OVER}, Case{50, 1.03, End::CLEARED}}) {
        const auto level = Open(c.level);
        const int pixels = level.groupSizes.front();
        // The slowest rate that fits all gaps into the limit. For example, 120 tiles at 0.6 s each
        // give 119 gaps in 72 s, or 1.65 taps a second; 0.97 of that needs 74.2 s and fails, 1.03
        // needs 69.9 s and clears.
        const double need = (pixels - 1) / (level.secondsPerPixel * pixels);
        PlayerModel player(Metronome(need * c.share), 1);
        GroupPlay play(*game, player, 0.0);
        EXPECT_EQ(play.Play(c.level, 0).end, c.end)
            << "level " << c.level << " at " << c.share << " of the need";
    }
}

TEST_F(GroupPlays, SixtyFramesASecondAndFramesEndingAtTapsKeepTheSameTime) {
    const PlayerProfile profile{2.5, 3.5, 0.3, 0.0};
    const auto level = Open(5);
    // Two models with the same profile and seed draw the same gaps. Each keeps its own random
    // state, so playing the groups in turn on one game does not put them out of step.
    PlayerModel atTaps(profile, 7);
    PlayerModel fixed(profile, 7);
    GroupPlay tapStepped(*game, atTaps, 0.0);
    GroupPlay sixty(*game, fixed, 1.0 / 60.0);
    for (int group = 0; group < static_cast<int>(level.groupSizes.size()); ++group) {
        const sim::PlayResult a = tapStepped.Play(5, group);
        const sim::PlayResult b = sixty.Play(5, group);
        ASSERT_EQ(a.end, End::CLEARED) << group;
        ASSERT_EQ(b.end, End::CLEARED) << group;
        EXPECT_EQ(a.taps, b.taps);
        // A tap waits at most one frame for the frame that judges it; the game's clock is a float that
        // thousands of sixtieths round a few milliseconds away.
        EXPECT_NEAR(a.secondsLeft, b.secondsLeft, 1.0 / 60.0 + 0.01) << group;
        EXPECT_GE(a.secondsLeft + 0.01, b.secondsLeft) << "a frame never judges a tap early";
    }
}

TEST_F(GroupPlays, AWrongTapFailsAtOnceInPlayAndIsIgnoredBeforeIt) {
    const auto level = Open(2);
    // Half the taps are wrong. Those before the first right tap are ignored, and the first one
    // after it ends the group.
    PlayerModel slipping(PlayerProfile{3.0, 3.0, 0.0, 0.5}, 3);
    GroupPlay play(*game, slipping, 0.0);
    for (int trial = 0; trial < 10; ++trial) {
        const sim::PlayResult result = play.Play(2, 0);
        EXPECT_EQ(result.end, End::WRONG_TAP) << trial;
        EXPECT_GT(result.secondsLeft, 0.0f) << "a wrong tap fails with time left";
        EXPECT_LT(result.taps, level.groupSizes.front()) << trial;
    }
    // Always wrong: the game never starts, its clock never runs, and the player gives up.
    PlayerModel wrong(PlayerProfile{3.0, 3.0, 0.0, 1.0}, 3);
    GroupPlay never(*game, wrong, 0.0);
    const sim::PlayResult result = never.Play(2, 0);
    EXPECT_EQ(result.end, End::GAVE_UP);
    EXPECT_EQ(result.secondsLeft, result.limit);
    // Ignored taps are counted too, which shows that the player kept trying before giving up.
    EXPECT_GT(result.taps, 100);
}

} // namespace
