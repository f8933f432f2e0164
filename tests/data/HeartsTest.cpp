/*
 * Plays out the spending, giving and timed return of hearts and checks that the count in memory,
 * the count in the preferences and the countdown agree. LifeManager holds the count, while
 * TimerManager holds the seconds left under TIMER_ID, which tests overwrite to reach a given
 * moment without waiting. The countdown may run below zero. No heart is granted at that point:
 * SetLifeAndRefreshSeconds() turns the overdue time into hearts, so tests call it before expecting
 * any back.
 */
#include "data/DataFixture.h"

#include "data/LifeManager.h"
#include "data/TimerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <chrono>
#include <cmath>

namespace data_test {
namespace {

using namespace std::chrono_literals;

// The expectations below spell these values out as 5 and 1800, so changing either constant means
// reworking the tables.
constexpr int MAX_LIFE = 5;
constexpr float CHARGE = 1800.0f;

class Hearts : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Start();
    }
    // The boot's start of the hearts; ready once the timer manager has restored its countdowns.
    void Start() {
        LifeManager::Instance()->StartTimer(MAX_LIFE, CHARGE);
        test.StepFrames(2);
        // Fetched again at each start, because Restart() releases the manager and the earlier
        // pointer no longer counts.
        life = LifeManager::Instance();
        ASSERT_TRUE(life->isReady());
    }
    // A start with this many hearts stored and the next-heart countdown at these seconds.
    void StartWith(int hearts, float remainSeconds) {
        // The order matters: the old countdown goes first, the start then reads the stored count,
        // and the seconds are set last, on the countdown that this start created.
        TimerManager::Instance()->Unregist(LifeManager::TIMER_ID);
        PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, hearts);
        Start();
        TimerManager::Instance()->Modify(LifeManager::TIMER_ID, remainSeconds);
    }
    // Both singletons are dropped, so what survives is what had been written to storage before the
    // call.
    void Restart() {
        LifeManager::Release();
        TimerManager::Release();
        test.StepFrames(1);
        Start();
    }
    [[nodiscard]] bool CountdownRuns() const {
        return TimerManager::Instance()->IsUse(LifeManager::TIMER_ID);
    }
    [[nodiscard]] int StoredHearts() const {
        // The default of -1 tells a count that was never stored from a stored zero.
        return PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE, -1);
    }

    LifeManager* life = nullptr;
};

TEST_F(Hearts, AFirstStartHasAllFreeHeartsAndNoCountdown) {
    EXPECT_EQ(life->currentLife(), 5);
    EXPECT_TRUE(life->IsFreeChargeMax());
    EXPECT_FALSE(CountdownRuns());
    EXPECT_EQ(life->GetParseMinSecString(), "00:00");
}

TEST_F(Hearts, TheFirstMissingHeartStartsAFullRechargeAndLaterOnesDoNot) {
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(StoredHearts(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
    test.StepSeconds(2.5);
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 3);
    // The countdown moves in whole-second ticks: 2.5 s holds two of them, hence 1798 and not
    // 1797.5. The second loss must not reset it to 1800.
    EXPECT_EQ(life->GetNextChargeSeconds(), 1798.0f);
    EXPECT_FALSE(life->IsFreeChargeMax());
}

TEST_F(Hearts, SpendingNeverGoesBelowZero) {
    StartWith(2, 900.0f);
    life->Decrease(3);
    EXPECT_EQ(life->currentLife(), 0);
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 0);
    EXPECT_EQ(StoredHearts(), 0);
    EXPECT_EQ(life->GetNextChargeSeconds(), 900.0f) << "the recharge goes on";
}

// At r seconds, zero or less, 1 + floor(-r / 1800) hearts are due and 1800 - (-r mod 1800) seconds
// remain. For 1 heart at -5000: 1 + 2 = 3 hearts make 4, and 5000 mod 1800 = 1400 leaves 400.
// Reaching 5 hearts drops the surplus and ends the countdown, which then reads 0.
TEST_F(Hearts, DueHeartsAreGrantedAndOverdueTimeCountsTowardTheNext) {
    const struct {
        int hearts;
        float remain;
        int expectedHearts;
        bool countdown;
        float expectedRemain;
    } cases[] = {
        {4, 0.0f, 5, false, 0.0f},
        {1, -5000.0f, 4, true, 400.0f},
        {3, -9000.0f, 5, false, 0.0f},
        {2, -2000.0f, 4, true, 1600.0f},
        {2, -0.5f, 3, true, 1799.5f},
        {2, 30.0f, 2, true, 30.0f},
        {4, -1799.0f, 5, false, 0.0f},
        // An exact multiple of the recharge time: the heart due at that moment counts too.
        {3, -1799.0f, 4, true, 1.0f},
        {3, -1800.0f, 5, false, 0.0f},
        {3, -1801.0f, 5, false, 0.0f},
        {3, -3600.0f, 5, false, 0.0f},
        {3, -5400.0f, 5, false, 0.0f},
        {1, -1800.0f, 3, true, 1800.0f},
        {1, -3600.0f, 4, true, 1800.0f},
        {1, -3599.0f, 3, true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hearts << " hearts, " << c.remain << " s");
        StartWith(c.hearts, c.remain);
        life->SetLifeAndRefreshSeconds();
        EXPECT_EQ(life->currentLife(), c.expectedHearts);
        EXPECT_EQ(StoredHearts(), c.expectedHearts);
        EXPECT_EQ(CountdownRuns(), c.countdown);
        EXPECT_FLOAT_EQ(life->GetNextChargeSeconds(), c.expectedRemain);
    }
}

TEST_F(Hearts, HeartsAboveTheMaximumDoNotRegenerate) {
    life->Increase(10);
    EXPECT_EQ(life->currentLife(), 15);
    EXPECT_FALSE(CountdownRuns());
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 15);
    // 15 - 11 = 4 crosses below the maximum of 5, which starts a full recharge.
    life->Decrease(11);
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
}

TEST_F(Hearts, AHeartGivenDuringARechargeKeepsItsTimeLeft) {
    StartWith(2, 900.0f);
    life->Increase(1);
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_EQ(life->GetNextChargeSeconds(), 900.0f);
    life->Increase(2);
    EXPECT_FALSE(CountdownRuns()) << "full again";
}

TEST_F(Hearts, HeartsComeBackWhileTheApplicationIsClosed) {
    life->Decrease(4);
    // Losing focus stores the countdown. Without this step the restart would find none and treat
    // one heart as due at once.
    test.SetFocus(false);
    test.wallClock().Advance(1h);
    Restart();
    EXPECT_EQ(life->currentLife(), 1);
    life->SetLifeAndRefreshSeconds();
    // Due after 1800 s and 3600 s (the restart's first tick took a second more), 1 s toward the third.
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_FLOAT_EQ(life->GetNextChargeSeconds(), 1799.0f);

    test.SetFocus(false);
    // Two hearts are missing and need 1799 + 1800 = 3599 s, well within three hours.
    test.wallClock().Advance(3h);
    test.SetFocus(true);
    test.StepFrames(1);
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 5);
    EXPECT_FALSE(CountdownRuns());
}

// The negative rest must survive the focus change, since time away is subtracted from it.
TEST_F(Hearts, TimeAwayCountsForACountdownAlreadyOverdueWhenFocusWasLost) {
    StartWith(3, 0.5f);
    test.StepSeconds(1.5); // one tick: the countdown is half a second overdue, its heart not yet granted
    ASSERT_EQ(life->GetNextChargeSeconds(), -0.5f);
    test.SetFocus(false);
    test.wallClock().Advance(2h);
    test.SetFocus(true);
    test.StepFrames(1);
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 5) << "due at -0.5 s, -1800.5 s and -3600.5 s; two fit";
    EXPECT_FALSE(CountdownRuns());
}

TEST_F(Hearts, ACountdownLostWithTheApplicationIsDueAtOnce) {
    life->Decrease(2);
    Restart(); // closed without losing focus: no countdown was stored
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_TRUE(CountdownRuns());
    // Fewer than 5 hearts and no stored countdown give one at 0, which counts as exactly one heart
    // due.
    EXPECT_EQ(life->GetNextChargeSeconds(), 0.0f);
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
}

// Fractions are cut off, not rounded (119.6 reads 01:59), minutes run past 59 without hours, and
// overdue time reads as zero.
TEST_F(Hearts, TheCountdownReadsAsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {125.7f, "02:05"}, {119.6f, "01:59"},   {3599.0f, "59:59"}, {1800.0f, "30:00"},
        {59.99f, "00:59"}, {6000.0f, "100:00"}, {-3.0f, "00:00"},
    };
    // One heart is below the maximum, so a countdown exists for Modify() to change.
    StartWith(1, 0.0f);
    for (const auto& c : cases) {
        TimerManager::Instance()->Modify(LifeManager::TIMER_ID, c.seconds);
        EXPECT_EQ(life->GetParseMinSecString(), c.text) << c.seconds;
    }
}

} // namespace
} // namespace data_test
