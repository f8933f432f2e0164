/*
 * Plays level 1's group through taps and checks what the clear, fail, pause and lack popups do to
 * coins, hearts, the game's state and the place on screen. Apart from the coin count test, which
 * shows the clear popup directly with made-up values, each test enters the game, brings it to a
 * clear, a failure or a pause, and presses a button of the popup that opened. Coins, hearts and
 * state live in singletons, so amounts are read before a tap and compared after it. The simulated
 * time stepped in between lets openings, covers and flights finish before the checks.
 */
#include "ResultPopupFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameFail.h"
#include "popups/PopupGamePause.h"
#include "popups/PopupLack.h"

namespace {

using popup_test::ResultPopupFixture;

class ResultPopups : public ResultPopupFixture {
protected:
    /// Plays level 1's group to its clear; the clear popup is open with its time flown in.
    PopupGameClear* WinGroup() {
        EnterGame();
        ClearGame();
        auto* popup = Shown<PopupGameClear>(E_Resource::PopupGameClear);
        // A failed EXPECT does not stop this helper, so a popup that did not open comes back as
        // null; callers assert on the result before they use it.
        EXPECT_NE(popup, nullptr) << "the clear popup did not open";
        test.StepSeconds(2.0); // "time_clear", then the coins count up
        return popup;
    }
    /// Tiles left on screen and the seconds the clock shows, to see a game restarted or continued.
    [[nodiscard]] static float RemainSeconds() { return Game::Instance()->gameState->remainSeconds(); }
};

// The fraction of a second is dropped before the multiplication: 12.5 seconds give 12 * 10 = 120
// coins, 0.99 gives none and exactly 1.0 gives 10. The advertisement's amount depends on the pixel
// count alone, so it reads +37 in all four cases, also where the time earned nothing.
TEST_F(ResultPopups, ClearCoinsAreTenPerWholeSecondLeftAndOnePerPixelForTheAd) {
    struct Case {
        float nSeconds;
        int nCoins;
    };
    constexpr int PIXELS = 37;
    for (const Case& c : {Case{0.99f, 0}, Case{12.5f, 120}, Case{1.0f, 10}, Case{0.0f, 0}}) {
        auto* popup = PopupManager::Instance()->Show<PopupGameClear>(E_Resource::PopupGameClear);
        ASSERT_NE(popup, nullptr);
        popup->SetData({}, PIXELS, c.nSeconds);
        // Checked before any time passes: the count-up has to begin at 0, even in the case that
        // follows the one ending on 120.
        EXPECT_EQ(popup->textCoin->text(), "0");
        test.StepSeconds(2.5); // opening, the time's flight, the count-ups
        EXPECT_EQ(popup->coin(), c.nCoins) << c.nSeconds;
        EXPECT_EQ(popup->textCoin->text(), std::to_string(c.nCoins)) << c.nSeconds;
        EXPECT_EQ(popup->textPixelCount->text(), std::to_string(PIXELS));
        EXPECT_EQ(popup->textADCoin->text(), "+" + std::to_string(PIXELS));
        EXPECT_FALSE(popup->goTime->activeSelf()) << "the time display hides once it has flown in";
        PopupManager::Instance()->HideImmediately(E_Resource::PopupGameClear);
        test.StepSeconds(2.0); // the curtain
    }
}

TEST_F(ResultPopups, AWonGroupGivesItsHeartBackAndOkCreditsOnlyTheTimeCoins) {
    const int coinsBefore = UserInfo::Instance()->coin();
    PopupGameClear* popup = WinGroup();
    ASSERT_NE(popup, nullptr);
    // Computed from the game's own clock, so the popup's coin count is checked against a value it
    // did not supply. The check for more than zero keeps a win without a whole second left from
    // making the later comparisons empty.
    const int timeCoins = PopupGameClear::CoinForSeconds(RemainSeconds());
    EXPECT_GT(timeCoins, 0);
    EXPECT_EQ(popup->coin(), timeCoins);
    // This is only the extra for the advertisement. It is offered here but must not turn up in the
    // sum after OK.
    EXPECT_EQ(popup->adCoin(), Game::Instance()->pixelListTotalCount());
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE)
        << "a won game costs no heart";
    EXPECT_EQ(popup->textSeconds->text(), Game::Instance()->gameState->textRestTimeSec->text());
    // The popup's cells and the group's thumbnail cells share one index order, so their colours
    // can be compared pair by pair; the index is printed to name a cell that differs.
    for (std::size_t i = 0; i < popup->arrImagePixel.size(); ++i) {
        EXPECT_EQ(popup->arrImagePixel[i]->color(), Group()->arrImagePixel[i]->color()) << i;
    }

    ASSERT_TRUE(driver.Tap(popup->buttonOK.Get()));
    test.StepSeconds(8.0); // the curtain, the pixels home, the coins flying to the goods bar
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClear));
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + timeCoins);
}

TEST_F(ResultPopups, TheAdvertisementAddsOneCoinPerPixelToTheTimeCoins) {
    const int coinsBefore = UserInfo::Instance()->coin();
    PopupGameClear* popup = WinGroup();
    ASSERT_NE(popup, nullptr);
    // Taken before the tap, because the reward closes the popup and leaves the game. With 12 whole
    // seconds left and 30 tiles, for example, the sum would be 120 + 30 = 150.
    const int expected = popup->coin() + Game::Instance()->pixelListTotalCount();
    ASSERT_TRUE(driver.Tap(popup->buttonAD.Get()));
    WatchAd();
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClear)) << "the reward closes it";
    test.StepSeconds(8.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + expected);
}

// One visit to the game goes through fail, continue by advertisement, fail, continue by coins,
// fail, retry, fail. The rewarded continue is used up for the whole play, across further failures,
// until a retry begins a new one.
TEST_F(ResultPopups, TheRewardedContinueIsDimmedOnceUsedAndOfferedAgainAfterARetry) {
    Game* game = EnterGame();
    FailGame();
    auto* fail = Shown<PopupGameFail>(E_Resource::PopupGameFail);
    // The test keeps this pointer through all four failures, which relies on the popup being shown
    // again rather than built anew.
    ASSERT_NE(fail, nullptr);
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FLOAT_EQ(fail->groupADButton->alpha, 1.0f);
    EXPECT_EQ(fail->textContinueCoin->text(), "1000");

    // The clock has to stand still while the game is failed, and after the continue until the next
    // tap; only then can the two readings be compared exactly.
    const float before = RemainSeconds();
    ASSERT_TRUE(driver.Tap(fail->buttonADContinue.Get()));
    WatchAd();
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    // The bonus never lifts the clock above the time the group began with. If a group began with
    // 60 seconds, had 50 left and the bonus were 30, the result would be 60 and not 80.
    EXPECT_FLOAT_EQ(RemainSeconds(), std::min(before + GameConfig::CONTINUE_SECONDS,
                                              game->gameState->originalRemainSeconds()));

    // Failing again in the same play: the advertisement is dimmed and does nothing; coins still continue.
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FLOAT_EQ(fail->groupADButton->alpha, PopupGameFail::DIMMED_ALPHA);
    EXPECT_FALSE(fail->groupADButton->interactable);
    (void)driver.Tap(fail->buttonADContinue.Get());
    // The result of the tap is ignored, since a dimmed button may refuse it. What counts is that
    // no advertisement opens and the fail popup stays.
    test.StepFrames(2);
    EXPECT_EQ(driver.Find<AdPanel>("AdPanel"), nullptr);
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    // Setting the bar's count also sets the wallet in UserInfo, where the result is read: 1500
    // minus the price of 1000 leaves 500.
    TopGoodsUI::Instance()->SetCoin(1500);
    ASSERT_TRUE(driver.Tap(fail->buttonCoinContinue.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(UserInfo::Instance()->coin(), 500);
    EXPECT_EQ(game->eState(), Game::E_State::READY);

    // A retry spends a heart, restarts the group and offers the advertisement again at the next failure.
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    // Read after the failure, so the heart spent on entering the game is already gone and the
    // difference of one belongs to the retry alone.
    const int hearts = LifeManager::Instance()->currentLife();
    ASSERT_TRUE(driver.Tap(fail->buttonRetry.Get()));
    test.StepSeconds(2.0);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), hearts - 1);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    EXPECT_EQ(game->gameState->pixelCount(), 0) << "the same group starts over";
    EXPECT_FLOAT_EQ(RemainSeconds(), game->gameState->originalRemainSeconds());
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FLOAT_EQ(fail->groupADButton->alpha, 1.0f);
    EXPECT_TRUE(fail->groupADButton->interactable);
}

TEST_F(ResultPopups, TooFewCoinsOrNoHeartOpenTheLackPopupAndChangeNothing) {
    Game* game = EnterGame();
    FailGame();
    auto* fail = Shown<PopupGameFail>(E_Resource::PopupGameFail);
    ASSERT_NE(fail, nullptr);
    test.StepSeconds(ANIMATION_SECONDS);
    // 999 is one short of the price of 1000, the highest amount that must still be refused.
    TopGoodsUI::Instance()->SetCoin(999);
    ASSERT_TRUE(driver.Tap(fail->buttonCoinContinue.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    auto* lack = Shown<PopupLack>(E_Resource::PopupLack);
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->eType(), PopupLack::E_Type::COIN);
    EXPECT_TRUE(lack->goCoin->activeSelf());
    EXPECT_FALSE(lack->goHeart->activeSelf());
    EXPECT_EQ(UserInfo::Instance()->coin(), 999);
    EXPECT_EQ(game->eState(), Game::E_State::FAIL);
    driver.PressBack(); // closes the lack popup only
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupLack));
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));

    // The failed game is still open after the back key, so the same failure serves for the heart
    // case.
    SetLife(0);
    ASSERT_TRUE(driver.Tap(fail->buttonRetry.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    // The same popup object now has to show its other half. The type and both panels are checked,
    // because the coin panel from the first refusal could otherwise stay on.
    ASSERT_EQ(Shown<PopupLack>(E_Resource::PopupLack), lack);
    EXPECT_EQ(lack->eType(), PopupLack::E_Type::HEART);
    EXPECT_TRUE(lack->goHeart->activeSelf());
    EXPECT_FALSE(lack->goCoin->activeSelf());
    // Cancel keeps the failed game; the next retry asks again.
    ASSERT_TRUE(driver.Tap(lack->buttonHeartCancel.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(game->eState(), Game::E_State::FAIL);
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 0);
}

TEST_F(ResultPopups, RetryWithoutAHeartRetriesAtOnceWithTheLackPopupsRewardedHeart) {
    Game* game = EnterGame();
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    // Set only after the failure, because entering the game takes a heart itself.
    SetLife(0);
    ASSERT_TRUE(driver.Tap(Shown<PopupGameFail>(E_Resource::PopupGameFail)->buttonRetry.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    auto* lack = Shown<PopupLack>(E_Resource::PopupLack);
    ASSERT_NE(lack, nullptr);
    ASSERT_TRUE(driver.Tap(lack->buttonHeartAD.Get()));
    WatchAd();
    test.StepSeconds(2.0); // the heart is spent on the retry
    // Hearts go from 0 to 1 with the reward and back to 0 with the retry. A count of 0 would also
    // be seen if nothing had happened, so the closed popups, the READY state and the pixel count
    // of 0 are what prove the restart.
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 0) << "the earned heart went into the retry";
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupLack));
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    EXPECT_EQ(game->gameState->pixelCount(), 0) << "the same group starts over";
}

// The lowest count that still allows a retry: 1 heart goes to 0 and the group restarts, where 0
// hearts would open the lack popup.
TEST_F(ResultPopups, RetryWithExactlyOneHeartSpendsItAndRestarts) {
    Game* game = EnterGame();
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    SetLife(1);
    ASSERT_TRUE(driver.Tap(Shown<PopupGameFail>(E_Resource::PopupGameFail)->buttonRetry.Get()));
    // Checked before any time passes, so the cover has to go up with the tap itself and hold while
    // the heart is being spent. Two seconds later it must be gone, or it would lie over the
    // restarted game.
    EXPECT_TRUE(CoverManager::Instance()->IsHeldBy(CoverManager::E_Type::DECREASE_HEART));
    test.StepSeconds(2.0);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 0);
    EXPECT_FALSE(CoverManager::Instance()->IsShowInHierarchy());
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
}

TEST_F(ResultPopups, TheBackKeyGoesHomeFromTheFailPopupAndResumesFromThePausePopup) {
    Game* game = EnterGame();
    TapColumn(LowestColumn());
    ASSERT_TRUE(driver.Tap(game->buttonPause.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_EQ(game->eState(), Game::E_State::PAUSE);
    ASSERT_NE(Shown<PopupGamePause>(E_Resource::PopupGamePause), nullptr);
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGamePause));
    // Resuming leads to READY and not straight to a running clock; the next good tap starts it
    // again, which is why a tile is tapped before the second pause too.
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);

    // The resume button does the same; then a failure and the back key leave the game.
    TapColumn(LowestColumn());
    ASSERT_TRUE(driver.Tap(game->buttonPause.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_TRUE(driver.Tap(Shown<PopupGamePause>(E_Resource::PopupGamePause)->buttonResume.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(game->eState(), Game::E_State::READY);
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    const int hearts = LifeManager::Instance()->currentLife();
    driver.PressBack();
    test.StepSeconds(2.0); // the curtain
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail));
    EXPECT_FALSE(game->IsShow());
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), hearts) << "going home spends nothing";
}

TEST_F(ResultPopups, HomeFromThePausePopupLeavesTheGameWithoutAWin) {
    Game* game = EnterGame();
    // One tile is taken before the pause so that there is something which could wrongly be counted
    // as won. Going home has to drop it.
    TapColumn(LowestColumn());
    ASSERT_TRUE(driver.Tap(game->buttonPause.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    const int coins = UserInfo::Instance()->coin();
    ASSERT_TRUE(driver.Tap(Shown<PopupGamePause>(E_Resource::PopupGamePause)->buttonHome.Get()));
    test.StepSeconds(3.0);
    EXPECT_FALSE(game->IsShow());
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(UserInfo::Instance()->coin(), coins);
    EXPECT_EQ(Map()->pixelLobby->currentPixelCount(), 0) << "no pixel was won";
}

} // namespace
