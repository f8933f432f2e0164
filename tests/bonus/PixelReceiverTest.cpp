/*
 * Drives the catcher through real taps, drags and key events and reads the outcome from its
 * transform, its collider and the stage's state. Each test first calls ShowReady, because the
 * catcher is tried from the READY state, where the first touch or key starts play. The widening
 * tests also depend on a stored preference and on the advertisement delegate, both of which the
 * fixture resets afterwards.
 */
#include "BonusFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"

namespace {

using bonus_test::BonusFixture;
using E_State = PixelShowerGame::E_State;

TEST_F(BonusFixture, WideningIsOfferedFromTheSecondStageOnAndLastsOneStage) {
    ShowReady();
    EXPECT_FALSE(receiver().isWideOffered()) << "the first stage";
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PIXEL_SHOWER_INIT), 1);

    std::string placement;
    // The callback runs inside the tap, so the reward is already granted when Tap returns. The
    // lambda refers to a local of this test; TearDown clears the delegate before another test
    // could call it.
    RewardedAdLink::Instance()->delegateShowRewardAD = [&placement](const std::string& strPlacement_,
                                                                    std::function<void()> onRewarded_) {
        placement = strPlacement_;
        onRewarded_();
    };
    ShowReady();
    ASSERT_TRUE(receiver().isWideOffered());
    ASSERT_TRUE(driver.Tap(receiver().buttonWide.Get()));
    EXPECT_EQ(placement, PixelReceiver::AD_PLACEMENT);
    EXPECT_TRUE(receiver().isWide());
    EXPECT_EQ(receiver().collider->size, PixelReceiver::SIZE_WIDE);
    EXPECT_FALSE(receiver().isWideOffered());
    EXPECT_EQ(stage().eState(), E_State::READY) << "the offer's tap does not start the stage";

    ShowReady();
    EXPECT_FALSE(receiver().isWide());
    EXPECT_EQ(receiver().collider->size, PixelReceiver::SIZE);
    EXPECT_TRUE(receiver().isWideOffered());
    Touch();
    EXPECT_FALSE(receiver().isWideOffered()) << "the first touch takes the offer away";
}

TEST_F(BonusFixture, WithoutAnAdvertisementServiceTheOfferGrantsNothing) {
    // Presetting the flag that a first stage would leave behind makes the offer appear at once.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PIXEL_SHOWER_INIT, 1);
    ShowReady();
    ASSERT_TRUE(driver.Tap(receiver().buttonWide.Get()));
    EXPECT_FALSE(receiver().isWide());
    EXPECT_TRUE(receiver().isWideOffered());
}

TEST_F(BonusFixture, APressAboveTheBandNeitherStartsNorMoves) {
    ShowReady();
    driver.Drag(ScreenAt(0, 0), ScreenAt(200, 0), 10);
    // This drag starts 3 units above the limit and ends inside the band, so it shows that the
    // starting point of the press decides, not where the pointer goes later.
    driver.Drag(ScreenAt(-100, PixelReceiver::PRESS_LIMIT_Y + 3), ScreenAt(200, PixelReceiver::HOME_Y), 10);
    EXPECT_EQ(stage().eState(), E_State::READY);
    EXPECT_EQ(receiver().transform()->localPosition().x, 0.0f);
    EXPECT_EQ(stage().pixelIndex(), 0);
}

TEST_F(BonusFixture, DraggingPastTheLimitsStopsAtThem) {
    ShowReady();
    struct Case {
        float nTo;
        float nExpected;
    };
    // The last case starts with the catcher at the left limit, yet pressing at 0 and moving to 120
    // must end at 120: the catcher follows the pointer's position, not the distance dragged.
    for (const Case& c : {Case{600, PixelShowerGame::LIMIT_RIGHT_X},
                          Case{-600, PixelShowerGame::LIMIT_LEFT_X}, Case{120, 120}}) {
        driver.Drag(ScreenAt(0, PixelReceiver::HOME_Y - 20), ScreenAt(c.nTo, PixelReceiver::HOME_Y + 300),
                    12);
        const eng::Vector3 at = receiver().transform()->localPosition();
        EXPECT_NEAR(at.x, c.nExpected, 0.5f) << c.nTo;
        EXPECT_EQ(at.y, PixelReceiver::HOME_Y);
    }
    EXPECT_EQ(stage().eState(), E_State::PLAYING);
}

TEST_F(BonusFixture, KeysStartTheStageAndMoveTheCatcherSteadily) {
    ShowReady();
    auto& input = driver.input();
    input.QueueKeyDown(eng::KeyCode::D);
    test.StepFrames(1);
    EXPECT_EQ(stage().eState(), E_State::PLAYING);
    test.StepSeconds(0.2);
    const float afterRight = receiver().transform()->localPosition().x;
    // One frame for the key press plus 0.2 s is 13 frames at 60 per second, about 0.217 s of
    // travel.
    EXPECT_NEAR(afterRight, PixelReceiver::KEY_SPEED * (0.2f + 1.0f / 60.0f), 20.0f);
    input.QueueKeyUp(eng::KeyCode::D);
    // D is released first so that only one direction is held.
    input.QueueKeyDown(eng::KeyCode::GamepadDpadLeft);
    test.StepSeconds(3.0);
    EXPECT_EQ(receiver().transform()->localPosition().x, PixelShowerGame::LIMIT_LEFT_X);
    input.QueueKeyUp(eng::KeyCode::GamepadDpadLeft);
}

} // namespace
