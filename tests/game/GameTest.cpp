/*
 * Plays the tile game by direct calls and key presses and checks what its state, clock, tiles and
 * texts show afterwards. SetUp opens the level, lets the spread end and hooks the failure
 * callback. Each test then hands ShowGame the leading pixels it wants, and a correct tap moves the
 * game from READY to PLAYING. Time passes only through the stepping calls on the test engine, so
 * whatever is checked before a step must have happened inside the call itself.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/EffectCollectLine.h"
#include "game/EffectManager.h"
#include "game/GameState.h"
#include "game/Pixel.h"

namespace {

using game_test::GameFixture;
using State = Game::E_State;

class TileGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UserInfo::Instance()->selectLevel = LEVEL;
        model = Open(LEVEL);
        FinishSpread();
        game = Game::Instance();
        game->delegateFail = [this] { ++fails; };
    }
    // Copies the first pointers in the model's own order. The count is clamped to the list, so
    // asking for 120 from a shorter list returns the whole list instead of running past its end.
    std::vector<Pixel*> First(std::size_t nCount_) const {
        const auto& all = model->pixelList();
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(nCount_, all.size()))};
    }
    // Takes the column after the lowest tile's and wraps round, so column 3 gives 0. For columns 0
    // to 3 the result is never the correct one.
    int Wrong() const { return (Lowest() + 1) % 4; }
    /// Starts play with one correct tap.
    void Play() {
        game->OnClickButton(Lowest());
        // A failed ASSERT returns from this helper only; the calling test goes on with a game that
        // did not start.
        ASSERT_EQ(game->eState(), State::PLAYING);
    }

    PixelManager* model = nullptr;
    Game* game = nullptr;
    // Counts calls of the failure callback, so a test can tell one report from none or from two.
    int fails = 0;
};

TEST_F(TileGame, EightTilesAreLaidOutAndTwoInARowNeverShareAColumn) {
    ShowGame(First(120));
    ASSERT_EQ(game->usePixelList().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Tiles stand 180 units apart from -370 upwards, which puts the eighth at -370 + 180 * 7 =
        // 890.
        EXPECT_FLOAT_EQ(game->usePixelList()[static_cast<std::size_t>(i)]->targetY(), -370.0f + 180.0f * i);
    }
    EXPECT_NE(Lowest(), 0) << "the first tile follows column 0";
    for (int tap = 0; tap < 120; ++tap) {
        // Fetched again on every tap, because the tap at the end of the loop changes the tiles.
        // Near the end fewer than eight are left, and with one tile the inner loop has no pair to
        // compare.
        const auto& tiles = game->usePixelList();
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            ASSERT_NE(tiles[i]->typeIndex(), tiles[i - 1]->typeIndex()) << "tap " << tap;
        }
        game->OnClickButton(Lowest());
        test.StepFrames(1);
    }
    // 120 correct taps use up the 120 pixels, so the last of them must clear the game.
    EXPECT_EQ(game->eState(), State::CLEAR);
    EXPECT_EQ(fails, 0);
}

TEST_F(TileGame, AGroupOfEightOrFewerIsLaidOutAtOnceAndNeverRefilled) {
    ShowGame(First(5));
    EXPECT_EQ(game->usePixelList().size(), 5u);
    Play();
    // Five tiles less the one that Play taps leaves four; a refill would have kept the number at
    // five.
    EXPECT_EQ(game->usePixelList().size(), 4u);
}

TEST_F(TileGame, AWrongTapWaitsInReadyAndFailsAtOnceInPlay) {
    ShowGame(First(60));
    game->OnClickButton(Wrong());
    // A whole second passes so that a failure that is merely delayed would show as well.
    test.StepSeconds(1.0);
    EXPECT_EQ(game->eState(), State::READY);
    EXPECT_EQ(game->usePixelList().size(), 8u);
    Play();
    game->OnClickButton(Wrong());
    EXPECT_EQ(game->eState(), State::FAIL);
    // Time is still left, which proves that the tap ended the game and not the clock.
    EXPECT_GT(game->gameState->remainSeconds(), 0.0f);
    // The state changes at once, but the callback comes later, so the test has to wait before it
    // counts.
    test.StepSeconds(1.5);
    EXPECT_EQ(fails, 1) << "after the red flash";
    EXPECT_EQ(game->gameState->cachedTransform()->localPosition().y, Game::STATE_FAIL_Y);
}

TEST_F(TileGame, AContinueGivesFiveSecondsWithinTheLimit) {
    struct Case {
        float left;
        float expected;
    };
    // Five seconds are added and the sum is capped at the limit of 60: 0 gives 5, 3 gives 8, and
    // 58 gives 60 instead of 63.
    for (const Case c : {Case{0.0f, 5.0f}, Case{3.0f, 8.0f}, Case{58.0f, 60.0f}}) {
        ShowGame(First(60));
        game->gameState->SetData(60, 60.0f);
        game->gameState->SetRemainSeconds(c.left);
        game->ContinueGame();
        EXPECT_FLOAT_EQ(game->gameState->remainSeconds(), c.expected) << c.left;
        // Continuing leads back to READY, where the clock stands until the next correct tap.
        EXPECT_EQ(game->eState(), State::READY);
    }
}

TEST_F(TileGame, AnAutomaticRunTakesHalfTheGroupRoundedToEven) {
    // Half of 121 is 60.5, which becomes 60; half of 1 is 0.5, which becomes 0; half of 3 is 1.5,
    // which becomes 2. Rounding halves upwards would give 61 and 1 for the first two.
    for (const auto& [count, taken] : {std::pair{121, 60}, std::pair{1, 0}, std::pair{3, 2}}) {
        ShowGame(First(static_cast<std::size_t>(count)), false);
        const float limit = game->gameState->remainSeconds();
        game->Jump();
        // The wait grows with the group, from 1.05 s for one pixel to 7.05 s for 121, so that the
        // run is over before the checks.
        test.StepSeconds(0.05 * count + 1.0);
        EXPECT_EQ(game->gameState->pixelCount(), taken) << count;
        // Each pixel taken costs 0.8 of the time allotted per pixel, so a run that takes none
        // leaves the limit whole. The tolerance absorbs float rounding.
        EXPECT_NEAR(game->gameState->remainSeconds(), limit - 0.8f * game->secondsPerPixel() * taken, 1e-3f);
        EXPECT_EQ(game->eState(), State::READY) << count;
    }
}

TEST_F(TileGame, TheLastHundredthRunsOutOnceAndShowsZero) {
    ShowGame(First(60));
    Play();
    // A hundredth of a second is shorter than one frame of 1/60 s, so the next step would carry
    // the clock below zero if it were not held there.
    game->gameState->SetRemainSeconds(0.01f);
    test.StepFrames(1);
    EXPECT_EQ(game->eState(), State::FAIL);
    EXPECT_EQ(game->gameState->remainSeconds(), 0.0f);
    EXPECT_EQ(game->gameState->textRestTimeSec->text(), "0");
    EXPECT_EQ(game->gameState->textRestTimeMilli->text(), "000");
    // More time passes after the end to show that running out is reported once and not again on
    // later frames.
    test.StepSeconds(1.0);
    EXPECT_EQ(fails, 1);
}

TEST_F(TileGame, TheClockStandsStillOutsidePlay) {
    ShowGame(First(60));
    const float limit = game->gameState->remainSeconds();
    test.StepSeconds(1.0);
    EXPECT_EQ(game->gameState->remainSeconds(), limit) << "READY";
    Play();
    test.StepSeconds(0.5);
    // Shows that the clock does run in play; without this the checks for standing still would
    // prove little.
    EXPECT_LT(game->gameState->remainSeconds(), limit);
    game->Pause();
    EXPECT_EQ(game->eState(), State::PAUSE);
    float held = game->gameState->remainSeconds();
    test.StepSeconds(1.0);
    EXPECT_EQ(game->gameState->remainSeconds(), held) << "PAUSE";
    game->Resume();
    // A wrong tap fails the game only in play, so a correct one has to come first after resuming.
    Play();
    game->OnClickButton(Wrong());
    held = game->gameState->remainSeconds();
    test.StepSeconds(1.0);
    EXPECT_EQ(game->gameState->remainSeconds(), held) << "FAIL";

    // With two pixels, Play takes the first and the next correct tap clears the game.
    ShowGame(First(2));
    Play();
    game->OnClickButton(Lowest());
    EXPECT_EQ(game->eState(), State::CLEAR);
    held = game->gameState->remainSeconds();
    test.StepSeconds(1.0);
    EXPECT_EQ(game->gameState->remainSeconds(), held) << "CLEAR";

    ShowGame(First(60), false);
    game->Jump();
    test.StepFrames(3);
    game->Pause();
    EXPECT_EQ(game->eState(), State::JUMP) << "pausing during the run does nothing";
}

TEST_F(TileGame, TheWarningShowsInTheFirstFrameAtFiveSeconds) {
    ShowGame(First(60));
    Play();
    const float step = 1.0f / 60.0f;
    // Half a frame above five seconds: one step lands half a frame below, at about 4.992, so the
    // warning has to appear in the very frame that crosses the mark.
    game->gameState->SetRemainSeconds(5.0f + step * 0.5f);
    test.StepFrames(1);
    EXPECT_LE(game->gameState->remainSeconds(), 5.0f);
    EXPECT_TRUE(game->gameState->goTimeWarning->activeSelf());
    EXPECT_TRUE(game->gameState->aniHurryUpText->gameObject()->activeSelf());
    test.StepSeconds(2.0);
    EXPECT_FALSE(game->gameState->aniHurryUpText->gameObject()->activeSelf())
        << "the text hides after it played";
    EXPECT_TRUE(game->gameState->goTimeWarning->activeSelf()) << "the warning stays";
}

TEST_F(TileGame, ElevenQuickTapsMakeAnEleventhStreakAndPaintTheSmallPicture) {
    ShowGame(First(60));
    const std::vector<int> numbers = [this] {
        std::vector<int> n;
        for (std::size_t i = 0; i < 11; ++i) {
            n.push_back(model->pixelList()[i]->index());
        }
        return n;
    }();
    // No frame is stepped between the taps, so all eleven streaks are in the air together when
    // they are counted.
    for (int tap = 0; tap < 11; ++tap) {
        game->OnClickButton(Lowest());
    }
    EXPECT_EQ(EffectManager::Instance()->collectLines().size(), 11u);
    EXPECT_EQ(game->gameState->pixelCountForDisplay(), 0) << "no streak has landed yet";
    test.StepSeconds(1.5);
    EXPECT_EQ(game->gameState->pixelCountForDisplay(), 11);
    // 60 pixels less the 11 that have landed.
    EXPECT_EQ(game->gameState->textRemainPixel->text(), "49");
    for (const int number : numbers) {
        const Coordinates cell = model->coordinates()[static_cast<std::size_t>(number)];
        // The pixel's number leads to its cell, and the texture there must hold the pixel's own
        // colour.
        EXPECT_EQ(game->texture()->GetPixel32(cell.x, cell.y),
                  eng::Color32::From(model->GetPixelColor(number)));
    }
}

TEST_F(TileGame, KeysPlayTheColumnsThroughTheSameJudging) {
    ShowGame(First(60));
    // Each row lists the keys for columns 0 to 3 in order, so a column number indexes it directly.
    const std::array<std::array<eng::KeyCode, 4>, 2> sets{{
        {eng::KeyCode::D, eng::KeyCode::F, eng::KeyCode::J, eng::KeyCode::K},
        {eng::KeyCode::LeftArrow, eng::KeyCode::DownArrow, eng::KeyCode::UpArrow, eng::KeyCode::RightArrow},
    }};
    PressKey(sets[0][static_cast<std::size_t>(Wrong())]);
    EXPECT_EQ(game->eState(), State::READY) << "a wrong key in READY is ignored";
    for (int press = 0; press < 6; ++press) {
        // Even presses use the letters and odd ones the arrows, so both sets are tried within one
        // game.
        PressKey(sets[static_cast<std::size_t>(press % 2)][static_cast<std::size_t>(Lowest())]);
    }
    const std::array controller{eng::KeyCode::GamepadWest, eng::KeyCode::GamepadSouth,
                                eng::KeyCode::GamepadNorth, eng::KeyCode::GamepadEast};
    PressKey(controller[static_cast<std::size_t>(Lowest())]);
    EXPECT_EQ(game->eState(), State::PLAYING);
    // Six keyboard presses and one on the controller make seven; the wrong key in READY added
    // nothing.
    EXPECT_EQ(game->gameState->pixelCount(), 7);
    PressKey(sets[1][static_cast<std::size_t>(Wrong())]);
    EXPECT_EQ(game->eState(), State::FAIL);
}

// The container hands the back key and a loss of focus to the routing; the game's module set both.
TEST_F(TileGame, TheBackKeyAndALossOfFocusPauseOnlyWhilePlaying) {
    int pauses = 0;
    game->delegatePause = [&pauses] { ++pauses; };
    ShowGame(First(60));
    ContainerRouting* routing = ContainerRouting::Instance();
    EXPECT_EQ(routing->ePlace, E_Place::GAME);
    routing->HandleBackKey();
    EXPECT_EQ(game->eState(), State::READY);
    Play();
    routing->HandleBackKey();
    EXPECT_EQ(game->eState(), State::PAUSE);
    game->Resume();
    Play();
    routing->HandleFocusLoss();
    EXPECT_EQ(game->eState(), State::PAUSE);
    // One pause came from the back key and one from the loss of focus; the back key in READY must
    // not have called the callback.
    EXPECT_EQ(pauses, 2);
}

} // namespace
