/*
 * Puts the player at the end of a section and taps the map's next-section entry. Depending on the
 * progress set in Prepare, the entry asks for coins or an advertisement, moves on for free, or
 * tells that the pictures are finished. The derived fixtures change just the cleared level.
 * Section index and coins are read after the page has had time to slide.
 */
#include "lobby/NextSection.h"
#include "ResultPopupFixture.h"
#include "data/Table_stringtableRow.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupCommon.h"
#include "popups/PopupLack.h"
#include "popups/PopupNextSection.h"
#include "ui/CommonResource.h"

namespace {

/// A player who has completed a section and played its bonus stage: the next-section entry is due.
class NextSectionDue : public popup_test::ResultPopupFixture {
protected:
    // Sections count from 0 and hold ten levels, so 20 cleared levels give 20 / 10 - 1 = 1: the
    // player stands in the second section with all of it done.
    void Prepare() override {
        UserInfo::Instance()->SetClearLevel(ClearedLevel());
        UserInfo::Instance()->SetCurrentSection(ClearedLevel() / GameConfig::LEVEL_PER_SECTION - 1);
        UserInfo::Instance()->SetClearedBonusStage(1);
    }
    // Derived fixtures override this to choose the progress. It should be a positive multiple of
    // LEVEL_PER_SECTION, or the current section would not be a completed one.
    [[nodiscard]] virtual int ClearedLevel() const { return 20; }

    // A failed ASSERT here returns from this helper, not from the test that called it.
    void TapEntry() {
        ASSERT_TRUE(Map()->nextSection->isCurrent());
        ASSERT_TRUE(driver.Tap(Map()->nextSection->buttonStart.Get()));
        test.StepSeconds(ANIMATION_SECONDS);
    }
    /// The page slides out and in again.
    void Slide() { test.StepSeconds(1.0); }
    static int Section() { return UserInfo::Instance()->currentSection(); }
};

TEST_F(NextSectionDue, CoinsOrAnAdvertisementOpenTheNextSectionAndTooFewCoinsOpenTheLackPopup) {
    struct Case {
        int nCoins;
        bool bAd;
        bool bOpens;
        int nCoinsAfter;
    };
    // The price is 300: 299 is one short and stays untouched, 300 is just enough, 450 leaves 150,
    // and the advertisement costs no coins. The rounds share one player, so the section goes 1, 1,
    // 2, 3, 4.
    for (const Case& c : {Case{299, false, false, 299}, Case{300, false, true, 0},
                          Case{450, false, true, 150}, Case{0, true, true, 0}}) {
        const std::string where = std::to_string(c.nCoins) + (c.bAd ? " coins, advertisement" : " coins");
        TopGoodsUI::Instance()->SetCoin(c.nCoins);
        // Read before the tap, as the starting section differs from round to round.
        const int section = Section();
        TapEntry();
        auto* popup = Shown<PopupNextSection>(E_Resource::PopupNextSection);
        ASSERT_NE(popup, nullptr) << where;
        EXPECT_EQ(popup->textCoin->text(), "300");
        if (c.bAd) {
            ASSERT_TRUE(driver.Tap(popup->buttonAD.Get())) << where;
            WatchAd();
        } else {
            ASSERT_TRUE(driver.Tap(popup->buttonCoin.Get())) << where;
        }
        Slide();
        EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupNextSection)) << where;
        EXPECT_EQ(UserInfo::Instance()->coin(), c.nCoinsAfter) << where;
        EXPECT_EQ(Section(), c.bOpens ? section + 1 : section) << where;
        auto* lack = Shown<PopupLack>(E_Resource::PopupLack);
        EXPECT_EQ(lack != nullptr, !c.bOpens) << where;
        if (lack) {
            EXPECT_EQ(lack->eType(), PopupLack::E_Type::COIN);
            ASSERT_TRUE(driver.Tap(lack->buttonCoinCancel.Get()));
            test.StepSeconds(ANIMATION_SECONDS);
            // Nothing was opened, so the entry is still due and the next round needs no new
            // progress.
            continue;
        }
        // The opened section's ten levels are done and its bonus played: the entry is due again.
        UserInfo::Instance()->SetClearLevel((Section() + 1) * GameConfig::LEVEL_PER_SECTION);
        UserInfo::Instance()->SetClearedBonusStage(1);
        // Makes the map take over the values just set. In section 2, for example, the clear level
        // is now (2 + 1) * 10 = 30, and the next TapEntry needs the entry to be current again.
        Map()->SetData();
    }
}

TEST_F(NextSectionDue, TheCloseButtonAndTheBackKeyChangeNothing) {
    // More than the price of 300, so a purchase by mistake would go through and show in both the
    // coins and the section.
    TopGoodsUI::Instance()->SetCoin(1000);
    TapEntry();
    ASSERT_TRUE(driver.Tap(Shown<PopupNextSection>(E_Resource::PopupNextSection)->buttonX.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupNextSection));
    TapEntry();
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupNextSection));
    EXPECT_EQ(Section(), 1);
    EXPECT_EQ(UserInfo::Instance()->coin(), 1000);
}

/// The first section completed: moving on is free.
class FirstSectionDone : public NextSectionDue {
protected:
    // 10 / 10 - 1 = 0, so the player starts in the first section and the free move ends in section
    // 1.
    [[nodiscard]] int ClearedLevel() const override { return 10; }
};

TEST_F(FirstSectionDone, TheFirstSectionChangeIsFreeAndAsksNothing) {
    // With no coins at all, a charge could not be paid and the section would not change.
    TopGoodsUI::Instance()->SetCoin(0);
    TapEntry();
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupNextSection));
    Slide();
    EXPECT_EQ(Section(), 1);
    EXPECT_EQ(UserInfo::Instance()->coin(), 0);
}

/// Every level completed.
class EveryLevelDone : public NextSectionDue {
protected:
    // 100 / 10 - 1 = 9, which is also the section expected at the end.
    [[nodiscard]] int ClearedLevel() const override { return 100; }
};

TEST_F(EveryLevelDone, TheEntryTellsThatEveryPictureIsFinishedAndOpensNothing) {
    // Guards the number 100: with more pictures than that, a further section would exist and this
    // case would no longer be the last one.
    ASSERT_EQ(CommonResource::Instance()->arrPixelResource.size(), static_cast<std::size_t>(ClearedLevel()));
    // Enough for the price, so a lack of coins cannot be why nothing opens.
    TopGoodsUI::Instance()->SetCoin(1000);
    TapEntry();
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupNextSection));
    auto* message = Shown<PopupCommon>(E_Resource::PopupCommon);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->descText->text(),
              TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::LAST_LEVEL)->English);
    Slide();
    EXPECT_EQ(Section(), 9);
    EXPECT_EQ(UserInfo::Instance()->coin(), 1000);
}

} // namespace
