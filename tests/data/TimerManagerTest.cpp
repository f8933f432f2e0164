/*
 * Runs the countdown manager in a simulated engine whose frames, focus, pause and wall clock the
 * tests move by hand. The fixture starts a manager and runs one frame so that it becomes ready; a
 * test then registers countdowns, steps time and reads what remains. Losing focus or pausing
 * writes two records, "DateTime" and "SerializableList`1", which the return of focus or the next
 * start reads to take the time away off the countdowns. Unless a test sets another interval, the
 * expected values count one second per tick.
 */
#include "data/DataFixture.h"

#include "data/SerializableList.h"
#include "data/TimerManager.h"
#include "engine/core/SceneManager.h"

#include <chrono>

namespace data_test {
namespace {

using namespace std::chrono_literals;
using TimerList = SerializableList<TimerItem>;

class Timers : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        timers = StartApplication();
    }
    // A fresh manager, as at the start of the application; its stored countdowns are restored first.
    TimerManager* StartApplication() {
        TimerManager* manager = TimerManager::Instance();
        // The restore runs within this frame, so countdowns from an earlier run can be read only
        // after it.
        test.StepFrames(1);
        EXPECT_TRUE(manager->isReady());
        return manager;
    }
    // The process ends without any further notice: the manager and its object are gone.
    void KillApplication() {
        TimerManager::Release();
        test.StepFrames(1);
        // Cleared because the old pointer would dangle; a test has to assign the result of
        // StartApplication() before it uses the fixture's manager again.
        timers = nullptr;
    }
    static bool Stored(const char* name) { return std::filesystem::exists(DataPath(name)); }

    TimerManager* timers = nullptr;
};

TEST_F(Timers, ANewCountdownLosesItsFirstSecondOneIntervalAfterItStarts) {
    timers->Regist(5, 30.0f);
    EXPECT_EQ(timers->GetRemainSeconds(5), 30.0f) << "the immediate tick came before the countdown";
    // Stopping half a second past a tick keeps frame rounding from deciding the result: one tick
    // by 1.5 s gives 29, and the ticks at 2, 3 and 4 s give 26 by 4.5 s.
    test.StepSeconds(1.5);
    EXPECT_EQ(timers->GetRemainSeconds(5), 29.0f);
    test.StepSeconds(3.0);
    EXPECT_EQ(timers->GetRemainSeconds(5), 26.0f);
}

// A tick takes a whole interval off a countdown that is still above zero, so 0.5 becomes -0.5 at
// the first tick; the three ticks due afterwards find it below zero and leave it there.
TEST_F(Timers, AnOverdueCountdownStopsWithinOneIntervalBelowZero) {
    timers->Regist(1, 0.5f);
    test.StepSeconds(1.5);
    EXPECT_EQ(timers->GetRemainSeconds(1), -0.5f);
    test.StepSeconds(3.0);
    EXPECT_EQ(timers->GetRemainSeconds(1), -0.5f);
}

TEST_F(Timers, NegativeAndRunningIdsAreRefusedAndUnknownIdsIgnored) {
    timers->Regist(-1, 10.0f);
    EXPECT_TRUE(Logged("a timer id cannot be negative"));
    EXPECT_FALSE(timers->IsUse(-1));

    timers->Regist(4, 10.0f);
    timers->Regist(4, 99.0f);
    EXPECT_TRUE(Logged("4 is a timer id in use already; choose another"));
    // The refused second registration must not touch the running countdown: 10 stays, not 99.
    EXPECT_EQ(timers->GetRemainSeconds(4), 10.0f);

    timers->Modify(8, 5.0f);
    timers->Unregist(8);
    EXPECT_FALSE(timers->IsUse(8));
    // An unknown id reads as 0, just like a countdown that ended exactly at zero, so IsUse() is
    // what tells the two apart.
    EXPECT_EQ(timers->GetRemainSeconds(8), 0.0f);
    timers->Modify(4, 3.0f);
    EXPECT_EQ(timers->GetRemainSeconds(4), 3.0f);
}

// The interval is both the wait between ticks and the amount a tick takes off: in 2.5 s one tick
// falls, at 2 s, and 100 becomes 98.
TEST_F(Timers, TheIntervalIsTheStepOfTheTicks) {
    timers->SetInterval(2.0f);
    timers->Regist(3, 100.0f);
    test.StepSeconds(2.5);
    EXPECT_EQ(timers->GetRemainSeconds(3), 98.0f);
}

// The first routine would tick 1.0 s after the start. The second countdown begins at 0.7 s, so a
// leftover tick would already show 49 at the check at 1.2 s; the new routine's own tick falls at
// 1.7 s and shows at 1.8 s.
TEST_F(Timers, TheLastCountdownEndedStopsTheTicksAndTheNextOneRestartsThem) {
    timers->Regist(1, 50.0f);
    test.StepSeconds(0.5);
    timers->Unregist(1);
    test.StepSeconds(0.2);
    timers->Regist(2, 50.0f);
    test.StepSeconds(0.5);
    EXPECT_EQ(timers->GetRemainSeconds(2), 50.0f) << "a tick still due from the first routine would show";
    test.StepSeconds(0.6);
    EXPECT_EQ(timers->GetRemainSeconds(2), 49.0f);
}

TEST_F(Timers, TimeAwayFromTheApplicationComesOffTheCountdowns) {
    // Besides the time away, one tick falls in the frame after focus returns: 600 - 100 - 1 = 499.
    // A clock set back counts as negative time away and lengthens the countdown, to 649.
    const struct {
        const char* name;
        std::chrono::seconds away;
        float expected;
    } cases[] = {
        {"100 s away", 100s, 600.0f - 100.0f - 1.0f},
        {"no time away", 0s, 599.0f},
        {"the clock set back 50 s", -50s, 600.0f + 50.0f - 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A running id is refused, so the countdown of the previous case has to go first; on the
        // first pass the id is unknown and the call does nothing.
        timers->Unregist(7);
        timers->Regist(7, 600.0f);
        test.SetFocus(false);
        test.StepSeconds(5.0); // frames still run in the background; the ticks do not
        EXPECT_EQ(timers->GetRemainSeconds(7), 600.0f);
        // Stepping frames does not move the wall clock, so the time away is exactly what is added
        // here.
        test.wallClock().Advance(c.away);
        test.SetFocus(true);
        test.StepFrames(1);
        EXPECT_EQ(timers->GetRemainSeconds(7), c.expected);
        EXPECT_FALSE(Stored("SerializableList`1")) << "the stored list is consumed";
        EXPECT_TRUE(Stored("DateTime"));
    }
}

TEST_F(Timers, ARestartAnHourLaterRestoresOnceAndThenNothing) {
    timers->Regist(7, 600.0f);
    timers->Regist(9, 5000.0f);
    // A pause stores the countdowns as a loss of focus does; without it the restart would find
    // nothing to restore.
    test.SetPaused(true);
    KillApplication();
    test.wallClock().Advance(1h);

    timers = StartApplication();
    // Id 7 still loses the tick's second although the hour alone takes it below zero, because it
    // was above zero when stored: 600 - 3600 - 1 = -3001.
    EXPECT_EQ(timers->GetRemainSeconds(7), 600.0f - 3600.0f - 1.0f);
    EXPECT_EQ(timers->GetRemainSeconds(9), 5000.0f - 3600.0f - 1.0f);
    test.StepSeconds(1.5);
    EXPECT_EQ(timers->GetRemainSeconds(9), 5000.0f - 3600.0f - 2.0f);
    EXPECT_EQ(timers->GetRemainSeconds(7), 600.0f - 3600.0f - 1.0f) << "overdue: no further ticks";

    // The first restart consumed the list and nothing has been stored since, so this one starts
    // empty.
    KillApplication();
    test.wallClock().Advance(1h);
    timers = StartApplication();
    EXPECT_FALSE(timers->IsUse(7)) << "closed without losing focus: nothing was stored";
    EXPECT_FALSE(timers->IsUse(9));
}

TEST_F(Timers, ARestartOfTheScenesKeepsTheRunningCountdowns) {
    eng::SceneManager::RegisterScene("Container", [] {});
    timers->Regist(7, 600.0f);
    eng::SceneManager::LoadScene("Container");
    test.StepFrames(1);
    // Checked before Instance(), which makes a manager when there is none and would hide the loss.
    ASSERT_TRUE(TimerManager::HasInstance());
    EXPECT_EQ(TimerManager::Instance(), timers);
    EXPECT_TRUE(timers->IsUse(7));
}

TEST_F(Timers, LosingFocusTwiceStoresOnce) {
    timers->Regist(7, 600.0f);
    test.SetFocus(false);
    ASSERT_TRUE(Stored("DateTime"));
    ASSERT_TRUE(Stored("SerializableList`1"));
    // With both records deleted, a second store at the pause would show as new files.
    LocalDataManager::Instance()->Delete(DataPath("DateTime"));
    LocalDataManager::Instance()->Delete(DataPath("SerializableList`1"));
    test.SetPaused(true);
    EXPECT_FALSE(Stored("DateTime"));
    EXPECT_FALSE(Stored("SerializableList`1"));
}

TEST_F(Timers, FocusLostBeforeAUserIsBoundStoresNothingAndTicksNothing) {
    KillApplication();
    // Unbinds the user, without whom the manager cannot become ready; SetUID() below binds one
    // again.
    LocalDataManager::Instance()->Reset();
    TimerManager* manager = TimerManager::Instance();
    test.StepFrames(3);
    EXPECT_FALSE(manager->isReady()) << "waits for the user";

    manager->Regist(7, 600.0f);
    test.SetFocus(false);
    test.StepSeconds(3.0);
    EXPECT_EQ(manager->GetRemainSeconds(7), 600.0f);

    LocalDataManager::Instance()->SetUID(USER);
    EXPECT_FALSE(Stored("DateTime"));
    test.StepFrames(1);
    EXPECT_TRUE(manager->isReady());
    test.SetFocus(true);
    test.StepSeconds(1.5);
    EXPECT_EQ(manager->GetRemainSeconds(7), 599.0f);
}

TEST_F(Timers, StoredItemsWithRepeatedIdsComeBackOnce) {
    KillApplication();
    LocalDataManager::Instance()->Write(test.wallClock().NowUtc());
    // The first item of a repeated id wins: id 3 comes back with 30, not 99, and reads 30 - 10 - 1
    // = 19.
    LocalDataManager::Instance()->Write(TimerList{{3, 30.0f}, {3, 99.0f}, {4, 0.0f}, {5, -2.0f}});
    test.wallClock().Advance(10s);
    timers = StartApplication();
    EXPECT_EQ(timers->GetRemainSeconds(3), 30.0f - 10.0f - 1.0f);
    // The time away comes off finished countdowns too (the ticks alone leave them be), so whoever
    // counts what came due while away sees all of it.
    EXPECT_EQ(timers->GetRemainSeconds(4), -10.0f);
    EXPECT_EQ(timers->GetRemainSeconds(5), -12.0f);
}

TEST_F(Timers, BrokenStoredRecordsAreSetAsideAndTheManagerStillBecomesReady) {
    const std::vector<std::uint8_t> garbage{0xFF, 0x13, 0x37};
    // A list whose items declare 2^63-1 elements: the reader must not throw out of the restore.
    std::vector<std::uint8_t> endless =
        nlohmann::json::to_cbor({{"$type", "SerializableList`1[TimerItem]"}, {"items", 0}});
    // The keys are written in sorted order, so the last byte is the 0 of "items". It gives way to
    // an array header with an eight-byte length and no elements behind it.
    endless.pop_back();
    endless.insert(endless.end(), {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const struct {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"broken time", "DateTime", garbage},
        {"broken list", "SerializableList`1", garbage},
        {"a list declaring 2^63-1 items", "SerializableList`1", endless},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KillApplication();
        LocalDataManager* local = LocalDataManager::Instance();
        // Both records are written whole first, so the one overwritten below is the sole reason
        // for the restore to fail.
        local->Write(test.wallClock().NowUtc());
        local->Write(TimerList{{3, 30.0f}});
        WriteBytes(DataPath(c.file), c.bytes);
        timers = StartApplication();
        EXPECT_TRUE(Logged("does not hold a"));
        EXPECT_FALSE(timers->IsUse(3));
        EXPECT_FALSE(Stored(c.file)) << "a broken record is set aside";
        bool bKept = false;
        // The end of the new file name is not fixed here, so the search goes by its beginning and
        // by identical bytes.
        for (const auto& entry :
             std::filesystem::directory_iterator(LocalDataManager::Instance()->folderPath())) {
            bKept = bKept ||
                    (entry.path().filename().string().starts_with(std::string(c.file) + ".dat.broken-") &&
                     ReadBytes(entry.path().string()) == c.bytes);
        }
        EXPECT_TRUE(bKept) << "the broken bytes are kept beside the records";
    }
}

// The time record is still whole, so the time away is known and comes off the countdowns in
// memory: 600 - 100 - 1 = 499.
TEST_F(Timers, ABrokenListAtAReturnOfFocusKeepsTheRunningCountdowns) {
    timers->Regist(7, 600.0f);
    test.SetFocus(false);
    WriteBytes(DataPath("SerializableList`1"), {0x00, 0x01});
    test.wallClock().Advance(100s);
    test.SetFocus(true);
    test.StepFrames(1);
    EXPECT_EQ(timers->GetRemainSeconds(7), 499.0f);
    EXPECT_TRUE(Logged("the stored countdowns cannot be read"));
}

} // namespace
} // namespace data_test
