/*
 * Empties the player's hearts and checks what the lack popup does with a rewarded advertisement. A
 * heart earned on the way to a start is spent on that start, one earned without a continuation
 * goes to the goods bar, and an advertisement closed early gives nothing. Each test sets the life
 * to 0 before the popup opens, so the final count shows where the heart went.
 */
#include "ResultPopupFixture.h"
#include "popups/PopupLack.h"

namespace {

using LackPopup = popup_test::ResultPopupFixture;

TEST_F(LackPopup, TheStartBalloonWithoutAHeartStartsAtOnceWithTheRewardedHeart) {
    ASSERT_TRUE(driver.Tap(Map()->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(3.5); // the picture opens and spreads
    ASSERT_TRUE(driver.Tap(Group()->buttonThumbnail.Get()));
    SetLife(0);
    ASSERT_TRUE(driver.Tap(Map()->pixelLobby->startBalloon->buttonStart.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    auto* lack = Shown<PopupLack>(E_Resource::PopupLack);
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->eType(), PopupLack::E_Type::HEART);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY) << "nothing starts without a heart";

    ASSERT_TRUE(driver.Tap(lack->buttonHeartAD.Get()));
    WatchAd();
    test.StepSeconds(3.0); // heart animation, curtain, thumbnail flight
    // The count goes 0 + 1 - 1 = 0. Zero would also be read if no heart had been earned, so the
    // place and game state below prove that the start took place.
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 0) << "the earned heart paid for the start";
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
    EXPECT_EQ(Game::Instance()->eState(), Game::E_State::READY);
}

TEST_F(LackPopup, AHeartWithoutAContinuationFliesToTheGoodsBar) {
    SetLife(0);
    // No callback is passed, so nothing spends the heart and the count ends at 1. The popup closes
    // first; the count is read after the flight.
    PopupLack* lack = PopupLack::Open(PopupLack::E_Type::HEART);
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_TRUE(driver.Tap(lack->buttonHeartAD.Get()));
    WatchAd();
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupLack));
    test.StepSeconds(1.5); // the heart lands
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 1);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
}

TEST_F(LackPopup, AnAdvertisementClosedEarlyGivesNoHeartAndKeepsThePopup) {
    SetLife(0);
    bool bRetried = false;
    PopupLack* lack = PopupLack::Open(PopupLack::E_Type::HEART, [&bRetried] { bRetried = true; });
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_TRUE(driver.Tap(lack->buttonHeartAD.Get()));
    AdPanel* panel = nullptr;
    // The panel appears some frames after the tap, so the condition both looks for it and keeps
    // the pointer for the close button.
    ASSERT_TRUE(StepUntil([&] { return (panel = driver.Find<AdPanel>("AdPanel")) != nullptr; }));
    ASSERT_TRUE(driver.Tap(panel->buttonClose.Get())); // before the countdown ends
    ASSERT_TRUE(StepUntil([this] { return driver.Find<AdPanel>("AdPanel") == nullptr; }));
    // As long as the heart's flight in the test above, so a heart given by mistake would have
    // landed and been counted.
    test.StepSeconds(1.5);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 0);
    EXPECT_FALSE(bRetried);
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupLack));
}

} // namespace
