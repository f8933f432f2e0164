/*
 * Plays shower stages through the fixture's driver and checks their states, pixel counts, coins
 * and colours. The longer tests step one frame at a time and let a PoolWatch compare the pool with
 * the frame before, which gives a count of releases and catches independent of the stage's own.
 * Opening a stage leads from NONE to READY, a touch to PLAYING, and the last pixel's departure to
 * END after a short wait; a pause returns through READY and needs a new touch. The remaining tests
 * cover coin arithmetic and the choice of colours.
 */
#include "BonusFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/PixelManager.h"

#include <algorithm>
#include <cmath>

namespace {

using bonus_test::BonusFixture;
using E_State = PixelShowerGame::E_State;

/// Watches the pool frame by frame: releases, catches (a pixel that stops above the stage's end) and
/// falls, and the coins those catches are worth, counted as the player sees them (never below zero).
struct PoolWatch {
    // One pool slot as it was at the previous look. The defaults mean "not falling", so a pixel
    // already falling at the first look counts as released.
    struct Seen {
        bool bFalling = false;
        bool bBomb = false;
        float nY = 0.0f;
    };
    std::vector<Seen> listLast;
    int nReleased = 0;
    int nCaught = 0;
    int nCaughtBombs = 0;
    int nFellOut = 0;
    int nCoin = 0;
    /// Frame count when the last pixel left play.
    int nLastLeftFrame = -1;
    // Number of looks so far; during a look it is the index of that look.
    int nFrame = 0;

    // Call this after every stepped frame in play. Only changes between two looks are seen, so a
    // pixel that lands and is released again in between would go uncounted.
    void Look() {
        const auto& pool = PixelShowerGame::Instance()->pixelPool();
        listLast.resize(pool.size());
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const bool falling = pool[i]->IsShowSelf() && pool[i]->isMoving();
            Seen& last = listLast[i];
            if (falling && !last.bFalling) {
                ++nReleased;
            } else if (!falling && last.bFalling) {
                nLastLeftFrame = nFrame;
                // Caught pixels stop at the catcher; missed ones leave below the stage's end.
                if (last.nY > PixelShowerGame::END_Y + 100.0f) {
                    ++nCaught;
                    nCaughtBombs += last.bBomb ? 1 : 0;
                    // The floor applies at each catch, so order matters: a bomb followed by a coin
                    // gives 0 and then 1, while simply adding them up would give 0.
                    nCoin = last.bBomb ? std::max(0, nCoin - 1) : nCoin + 1;
                } else {
                    ++nFellOut;
                }
            }
            // Overwritten only after the comparison, since the branches above need the previous
            // values.
            last = {falling, pool[i]->isBomb(), pool[i]->cachedTransform()->localPosition().y};
        }
        ++nFrame;
    }
};

// Null also when the popup exists but is hidden, so the test can poll it each frame.
PopupShowerGameClear* ClearPopup() {
    auto* popup = PopupManager::Instance()->Get<PopupShowerGameClear>(E_Resource::PopupShowGameClear);
    return popup && !popup->IsHide() ? popup : nullptr;
}

PopupShowerGamePause* PausePopup() {
    auto* popup = PopupManager::Instance()->Get<PopupShowerGamePause>(E_Resource::PopupShowerGamePause);
    return popup && !popup->IsHide() ? popup : nullptr;
}

TEST_F(BonusFixture, WholeStagePlayedByDragGrantsCaughtPixelsLessBombs) {
    ShowReady();
    const int coinsBefore = UserInfo::Instance()->coin();
    auto& input = driver.input();
    PoolWatch watch;
    // The catcher follows a sweep across the band, the pointer held down the whole stage.
    input.QueuePointerDown(ScreenAt(0, PixelReceiver::HOME_Y - 30));
    int openedFrame = -1;
    std::vector<float> fallingWhenOpened;
    // At most 1500 frames, or 25 s of play, so a stage that never ends fails the check below
    // instead of hanging.
    for (int frame = 0; frame < 60 * 25 && openedFrame < 0; ++frame) {
        // One full sweep takes about 140 frames (2π / 0.045), a little over 2 s, and reaches 380
        // units to either side.
        const float x = 380.0f * std::sin(static_cast<float>(frame) * 0.045f);
        input.QueuePointerMove(ScreenAt(x, PixelReceiver::HOME_Y - 30));
        test.StepFrames(1);
        watch.Look();
        if (ClearPopup()) {
            // Look has already advanced nFrame, while nLastLeftFrame holds an index. A pixel that
            // left in look 100 and a popup seen in look 130 therefore give a wait of 131 - 100 =
            // 31.
            openedFrame = watch.nFrame;
            fallingWhenOpened = FallingHeights();
        }
    }
    input.QueuePointerUp(ScreenAt(0, PixelReceiver::HOME_Y));
    ASSERT_GE(openedFrame, 0) << "the clear popup never opened; state " << static_cast<int>(stage().eState())
                              << " released " << stage().pixelIndex() << " falling " << stage().nowShowPixel()
                              << " seen " << watch.nReleased << " frames " << watch.nFrame;

    EXPECT_EQ(watch.nReleased, PixelShowerGame::PIXEL_LIMIT);
    // Each released pixel must leave play exactly once, either caught or fallen.
    EXPECT_EQ(watch.nCaught + watch.nFellOut, PixelShowerGame::PIXEL_LIMIT);
    EXPECT_GT(watch.nCaught, 20) << "the sweep should catch a fair share";
    EXPECT_GT(watch.nCaughtBombs, 0);
    EXPECT_TRUE(fallingWhenOpened.empty());
    // 0.5 s after the last pixel left (30 frames at 60 per second), and not a frame before.
    const int waited = openedFrame - watch.nLastLeftFrame;
    EXPECT_GE(waited, 30);
    EXPECT_LE(waited, 32);
    EXPECT_EQ(stage().eState(), E_State::END);

    PopupShowerGameClear* popup = ClearPopup();
    EXPECT_EQ(popup->coin(), watch.nCoin);
    EXPECT_EQ(stage().acquireCoin(), watch.nCoin);
    // Opening, then the coins' flight to the goods bar.
    test.StepSeconds(ANIMATION_SECONDS + 1.0);
    // The coins arrive while the popup is still open, before OK is tapped.
    EXPECT_EQ(UserInfo::Instance()->coin() - coinsBefore, watch.nCoin);

    ASSERT_TRUE(driver.Tap(popup->buttonOK.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(stage().IsShow());
    EXPECT_EQ(routing().ePlace, E_Place::PIXEL_WORLDMAP);
    EXPECT_EQ(UserInfo::Instance()->coin() - coinsBefore, watch.nCoin) << "OK grants nothing more";
    // The world map has the back key again at once: it asks whether to quit.
    driver.PressBack();
    EXPECT_EQ(PopupManager::Instance()->currentPopup()->eResource, E_Resource::PopupCommon);
}

TEST_F(BonusFixture, ExactlyThreeHundredPixelsWhateverPausesHappen) {
    ShowReady();
    Touch();
    PoolWatch watch;
    int pauses = 0;
    for (int frame = 0; frame < 60 * 40 && stage().eState() != E_State::END; ++frame) {
        test.StepFrames(1);
        watch.Look();
        // All pixels are released and gone, but the stage stays in PLAYING during the short wait
        // before END. That gap is what the first branch tests.
        const bool bEnding = stage().pixelIndex() == PixelShowerGame::PIXEL_LIMIT && FallingHeights().empty();
        if (bEnding && stage().eState() == E_State::PLAYING) {
            // The last pixel is gone: pausing now would leave nothing to resume.
            stage().Pause();
            ASSERT_EQ(stage().eState(), E_State::PLAYING);
            ASSERT_EQ(PausePopup(), nullptr);
        } else if (frame % 37 == 36 && stage().eState() == E_State::PLAYING) {
            // Alternately the back key and a loss of focus; then resume and touch again.
            if (pauses++ % 2 == 0) {
                driver.PressBack();
            } else {
                driver.SetFocus(false);
                driver.SetFocus(true);
            }
            ASSERT_EQ(stage().eState(), E_State::PAUSE);
            // The watch takes no looks until the loop continues. Pixels are frozen and none are
            // released while the stage is paused or waiting for a touch. Both waits let the
            // popup's animation finish before the next input.
            test.StepSeconds(ANIMATION_SECONDS);
            ASSERT_TRUE(driver.Tap(PausePopup()->buttonResume.Get())) << "pause " << pauses;
            test.StepSeconds(ANIMATION_SECONDS);
            ASSERT_EQ(stage().eState(), E_State::READY);
            Touch();
        }
    }
    // At least six pauses, so the back key and the focus loss each had three turns or more.
    EXPECT_GT(pauses, 5);
    EXPECT_EQ(stage().eState(), E_State::END);
    EXPECT_EQ(stage().pixelIndex(), PixelShowerGame::PIXEL_LIMIT);
    EXPECT_EQ(watch.nReleased, PixelShowerGame::PIXEL_LIMIT);
}

TEST_F(BonusFixture, PauseFreezesEveryPixelUntilANewTouch) {
    ShowReady();
    Touch();
    test.StepSeconds(1.0);
    ASSERT_TRUE(driver.Tap(stage().buttonPause.Get()));
    EXPECT_EQ(stage().eState(), E_State::PAUSE);
    ASSERT_NE(PausePopup(), nullptr);
    const std::vector<float> frozen = FallingHeights();
    const int released = stage().pixelIndex();
    // Two empty lists would compare equal, so the freeze checks mean something only with pixels in
    // the air.
    ASSERT_GT(frozen.size(), 5u);

    test.StepSeconds(1.0);
    EXPECT_EQ(FallingHeights(), frozen);
    ASSERT_TRUE(driver.Tap(PausePopup()->buttonResume.Get()));
    test.StepSeconds(1.0);
    EXPECT_EQ(stage().eState(), E_State::READY);
    EXPECT_TRUE(stage().buttonDragHere->gameObject()->activeSelf());
    EXPECT_EQ(FallingHeights(), frozen) << "nothing moves after resume before a touch";
    EXPECT_EQ(stage().pixelIndex(), released);

    Touch();
    EXPECT_EQ(stage().eState(), E_State::PLAYING);
    EXPECT_NE(FallingHeights(), frozen);
    EXPECT_GT(stage().pixelIndex(), released);
}

TEST_F(BonusFixture, PauseAndFocusLossDoNothingBeforeTheFirstTouchOrAfterTheEnd) {
    // Tries both routes, a focus loss through the container and a direct call to Pause, and
    // expects neither to change the state or show the popup.
    const auto tryToPause = [this](const char* strWhen_) {
        const E_State before = stage().eState();
        driver.SetFocus(false);
        driver.SetFocus(true);
        stage().Pause();
        EXPECT_EQ(stage().eState(), before) << strWhen_;
        EXPECT_EQ(PausePopup(), nullptr) << strWhen_;
    };
    // Opened directly because ShowReady would wait until READY, and this part needs the time
    // before the hint.
    BonusModule::OpenBonus(MADE_LEVEL);
    test.StepFrames(2);
    tryToPause("during the first second");
    driver.PressBack();
    EXPECT_EQ(stage().eState(), E_State::NONE);
    test.StepSeconds(1.0);
    ASSERT_EQ(stage().eState(), E_State::READY);
    tryToPause("waiting for the first touch");
    driver.PressBack();
    EXPECT_EQ(stage().eState(), E_State::READY);

    Touch();
    // Nobody moves the catcher here; after one touch the stage runs to its end by itself.
    test.StepSeconds(20.0);
    ASSERT_EQ(stage().eState(), E_State::END);
    tryToPause("after the end");
}

TEST_F(BonusFixture, CoinsNeverGoBelowZero) {
    struct Case {
        const char* strSteps;
        int nExpected;
    };
    // For "+--+" the count goes 1, 0, 0, 1: the second minus is lost at zero and is not owed by
    // the next coin. "-+-+-+" likewise ends at 1.
    for (const Case& c : {Case{"---", 0}, Case{"+--+", 1}, Case{"++-", 1}, Case{"-+-+-+", 1}}) {
        // Showing the stage again starts each case from zero coins.
        ShowReady();
        for (const char* step = c.strSteps; *step; ++step) {
            *step == '+' ? stage().AcquireCoin() : stage().DecreaseCoin();
        }
        EXPECT_EQ(stage().acquireCoin(), c.nExpected) << c.strSteps;
        EXPECT_EQ(stage().textCoin->text(), std::to_string(c.nExpected)) << c.strSteps;
    }
}

TEST_F(BonusFixture, CoinPixelsCycleThePictureColoursSkippingClearOnes) {
    ShowReady();
    Touch();
    test.StepSeconds(3.0);
    const PixelColorData& picture = PixelManager::Instance()->pixelColorData();
    std::vector<eng::Color> seen;
    for (ShowerGamePixel* pixel : stage().pixelPool()) {
        // Pixels whose colour is fully clear are passed over. The made picture also has a cell
        // with alpha 0.25, which the check for at least 0.5 would expose if it were used.
        if (!pixel->isBomb() && pixel->color().a > 0.0f) {
            EXPECT_GE(pixel->color().a, 0.5f);
            EXPECT_NE(std::find(picture.colors.begin(), picture.colors.end(), pixel->color()),
                      picture.colors.end());
            EXPECT_EQ(pixel->imagePixel->color(), pixel->color());
        }
    }
}

TEST_F(BonusFixture, APictureWithoutOpaqueColoursRainsTheFallbackColour) {
    PixelColorData clear;
    clear.w = 2;
    clear.h = 1;
    // Both alphas, 0.2 and 0, are below one half, so no cell of this picture can supply a colour.
    clear.colors = {eng::Color(1, 0, 0, 0.2f), eng::Color(0, 1, 0, 0.0f)};
    PixelColorDataManager::Instance()->Put(MADE_LEVEL + 1, clear);
    BonusModule::OpenBonus(MADE_LEVEL + 1);
    // ShowReady opens MADE_LEVEL, so this test opens its own level and waits out the hint delay
    // itself.
    test.StepSeconds(1.05);
    Touch();
    test.StepSeconds(1.0);
    int coins = 0;
    for (ShowerGamePixel* pixel : stage().pixelPool()) {
        if (pixel->IsShowSelf() && !pixel->isBomb()) {
            EXPECT_EQ(pixel->color(), PixelShowerGame::FALLBACK_COLOR);
            ++coins;
        }
    }
    // Without this the test would also pass if no coin pixel had been on show.
    EXPECT_GT(coins, 0);
}

} // namespace
