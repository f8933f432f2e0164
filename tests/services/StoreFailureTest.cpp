/*
 * Drives the in-app purchaser through its failures against a sandbox store: initialisation that is
 * refused or never answered, purchases that end without a grant, a grant that cannot be saved, and
 * a process killed after payment. The usual pattern is to script the store, start an operation,
 * step frames until the awaited change, then settle so that a second callback or message would
 * show. Results are read from the fixture's record of messages and covers, the purchase flag, the
 * coins and the store's undelivered purchases. The kill tests run this same program again as the
 * buyer; both processes share the player's folder and meet through a ready file.
 */
#include "services/PurchaserFixture.h"

#include "data/Table_stringtableRow.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/ui/Button.h"
#include "platform/SandboxPurchaseLedger.h"
#include "support/TestPlatform.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

// POSIX leaves this declaration to the program. StartChild copies the list so that the child
// inherits the whole environment.
extern char** environ;

namespace services_test {
namespace {

using E_Init = platform::SandboxStoreBehaviour::E_Init;
using E_Purchase = platform::SandboxStoreBehaviour::E_Purchase;

struct InitFailureCase {
    const char* szName;
    E_Init eInit;
    int nTextId;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of a raw byte dump.
void PrintTo(const InitFailureCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class InitFailureTest : public InAppPurchaserTest, public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(InitFailureTest, EachReasonShowsItsMessageEndsTheFlagAndReleasesTheCaller) {
    StartStore(GetParam().eInit);
    // Set before the attempt, so that the check for PURCHASE_CLOSED below sees a change made by
    // the failure and not an untouched start value.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, 1);
    int nReady = 0;
    InAppPurchaser::Instance()->Initialize(Counter(nReady), [](const std::string&) {});
    ASSERT_TRUE(StepUntil([&] { return nReady > 0; }));
    Settle();
    // Checked after Settle: the wait above ends at the first callback, so a second one would
    // otherwise go unseen.
    EXPECT_EQ(nReady, 1);
    EXPECT_EQ(record.listMessageId, std::vector<int>{GetParam().nTextId});
    EXPECT_EQ(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    EXPECT_FALSE(record.Covered(E_Cover::PURCHASE_INITIALIZE));
    EXPECT_FALSE(InAppPurchaser::Instance()->IsInitialized());
    // The limit's late run finds nothing more to do.
    driver.StepSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS + 0.5);
    EXPECT_EQ(nReady, 1);
    EXPECT_EQ(record.listMessageId.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, InitFailureTest,
    ::testing::Values(InitFailureCase{"PurchasingUnavailable", E_Init::PURCHASING_UNAVAILABLE,
                                      Table_stringtableRow::PURCHASE_LOGIN_AT_DEVICE},
                      InitFailureCase{"NoProductsAvailable", E_Init::NO_PRODUCTS_AVAILABLE,
                                      Table_stringtableRow::PURCHASE_NO_PRODUCT},
                      InitFailureCase{"AppNotKnown", E_Init::APP_NOT_KNOWN,
                                      Table_stringtableRow::PURCHASE_UPLOADED_INCORRECT}),
    [](const auto& info_) { return std::string(info_.param.szName); });

TEST_F(InAppPurchaserTest, AStoreThatNeverAnswersReleasesTheCallerAfterFiveSeconds) {
    StartStore(E_Init::SILENT);
    int nReady = 0;
    InAppPurchaser::Instance()->Initialize(Counter(nReady), [](const std::string&) {});
    // The two steps straddle the limit: 0.1 s before it the caller must still be waiting behind
    // the cover, and 0.2 s later, which is 0.1 s past it, the caller must have been released.
    driver.StepSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS - 0.1);
    EXPECT_EQ(nReady, 0);
    EXPECT_TRUE(record.Covered(E_Cover::PURCHASE_INITIALIZE));
    driver.StepSeconds(0.2);
    EXPECT_EQ(nReady, 1);
    EXPECT_FALSE(record.Covered(E_Cover::PURCHASE_INITIALIZE));
    // Unlike a refusal that carries a reason, a timeout shows the player no message.
    EXPECT_TRUE(record.listMessageId.empty());
    EXPECT_FALSE(InAppPurchaser::Instance()->IsInitialized());
}

TEST_F(InAppPurchaserTest, APurchaseBeforeAnyInitialisationAsksToSignInToTheStore) {
    // The purchaser is process-long and remembers an earlier success: only a fresh process has none.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process whose changes the parent never sees, so the checks are
    // made inside it and come back as the exit code: 0 if all three hold, 1 otherwise. The
    // threadsafe style executes the program anew for that child. _Exit leaves at once, without
    // running destructors or exit handlers.
    EXPECT_EXIT(
        {
            InAppPurchaser::Instance()->Purchase("product_1", [](const std::string&) {});
            const bool bAsked =
                record.listMessageId == std::vector<int>{Table_stringtableRow::PURCHASE_LOGIN_AT_DEVICE};
            std::_Exit(
                bAsked && Flag() == InAppPurchaser::PURCHASE_CLOSED && UserInfo::Instance()->coin() == 0 ? 0
                                                                                                         : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InAppPurchaserTest, APurchaseAfterClearSaysTheStoreIsNotInitialised) {
    InitializeReady();
    InAppPurchaser::Instance()->Clear();
    int nCompleted = 0;
    InAppPurchaser::Instance()->Purchase("product_1", [&](const std::string&) { ++nCompleted; });
    Settle();
    // A purchaser that was ready once and then cleared gives a different message from one that was
    // never initialised, which asks for a sign-in instead.
    EXPECT_EQ(record.listMessageId, std::vector<int>{Table_stringtableRow::PURCHASE_NOT_INITIALIZE});
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(nCompleted, 0);
}

struct PurchaseFailureCase {
    const char* szName;
    E_Purchase ePurchase;
    // Left empty when the player is to be told nothing, as in the pending case; the comparison is
    // with the whole list, so an extra message fails too.
    std::vector<int> listTextId; // what the player is told
    int nFlag;                   // "shop_errMarket" afterwards
};
void PrintTo(const PurchaseFailureCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class PurchaseFailureTest : public InAppPurchaserTest,
                            public ::testing::WithParamInterface<PurchaseFailureCase> {};

TEST_P(PurchaseFailureTest, AFailedPurchaseTellsItsReasonAndGrantsNothing) {
    StartStore(E_Init::READY, GetParam().ePurchase);
    InitializeReady();
    int nCompleted = 0;
    InAppPurchaser::Instance()->Purchase("product_2", [&](const std::string&) { ++nCompleted; });
    // The cover coming down marks the end of the attempt. It is the one signal shared by all
    // cases, since the completion callback must not run and the pending case shows no message.
    ASSERT_TRUE(StepUntil([&] { return !record.Covered(E_Cover::IN_APP_PURCHASE); }));
    Settle();
    EXPECT_EQ(record.listMessageId, GetParam().listTextId);
    EXPECT_EQ(Flag(), GetParam().nFlag);
    EXPECT_EQ(nCompleted, 0);
    EXPECT_EQ(UserInfo::Instance()->coin(), 0);
    EXPECT_EQ(Sheet(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PurchaseFailureTest,
    ::testing::Values(
        PurchaseFailureCase{"Cancelled",
                            E_Purchase::CANCEL,
                            {Table_stringtableRow::PURCHASE_CANCEL},
                            InAppPurchaser::PURCHASE_CLOSED},
        PurchaseFailureCase{"DuplicateTransaction",
                            E_Purchase::DUPLICATE_TRANSACTION,
                            {Table_stringtableRow::PURCHASE_DUPLICATION_TRANSACTION},
                            InAppPurchaser::PURCHASE_CLOSED},
        // The store finishes the pending one itself; the open flag stays for the next start's check.
        PurchaseFailureCase{"ExistingPurchasePending", E_Purchase::EXISTING_PURCHASE_PENDING, {}, 1}),
    [](const auto& info_) { return std::string(info_.param.szName); });

TEST_F(InAppPurchaserTest, AGrantThatCannotBeStoredLeavesCoinsAndIdUntouchedAndTheStoreKeepsIt) {
    InitializeReady();
    InAppPurchaser::Instance()->Purchase("product_4", [](const std::string&) {});
    ASSERT_TRUE(StepUntil([&] { return Sheet() != nullptr; }));
    // Another writer holds the preference file, so the grant's transaction cannot start.
    eng::SqliteDatabase other;
    ASSERT_EQ(other.Open((DataFolder() / eng::PreferenceStore::kFileName).string()), 0);
    // IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait until the first
    // write. It is taken only after the sheet is up, so that it meets the grant and not the steps
    // leading to the sheet.
    ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), 0);
    Sheet()->Answer(true);
    ASSERT_TRUE(StepUntil([&] { return !record.Covered(E_Cover::IN_APP_PURCHASE); }));
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), 0);
    // The failed grant must not be confirmed to the store: this entry is what the restart below
    // recovers the coins from.
    EXPECT_EQ(store->undeliveredPurchases().size(), 1u);
    // Releases the write lock; while it is held, the grant after the restart could not be stored
    // either.
    ASSERT_EQ(other.Execute("ROLLBACK"), 0);
    other.Close();
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN), 0);
    // Had the id been recorded without the coins, the later delivery would count as already
    // granted and the player would lose the pack.
    EXPECT_FALSE(InAppPurchaser::IsGranted(store->undeliveredPurchases().front().strTransactionId));

    Restart();
    InitializeReady();
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_4));
    EXPECT_TRUE(store->undeliveredPurchases().empty());
}

// ---- a purchase paid at the store, then the game's process killed ----

constexpr const char* KILL_FOLDER = "GLINTRA_KILL_FOLDER";
// Only the exact value "run" makes the child step frames; an unset or different value means
// holding still.
constexpr const char* KILL_MODE = "GLINTRA_KILL_MODE";
// Created in the shared player folder once the store has been paid. Its content is the path of the
// child's own scratch folder, which the parent removes afterwards.
constexpr const char* READY_FILE = "child_ready";

/// Run only as the child of the test below: buys a pack in the given player's folder and, once the
/// store has been paid, says so; in "hold" it then does nothing more (the delivery stays queued), in
/// "run" it keeps stepping frames until it is killed.
TEST_F(InAppPurchaserTest, DISABLED_BuyThenWaitToBeKilled) {
    const char* szFolder = std::getenv(KILL_FOLDER);
    if (szFolder == nullptr) {
        GTEST_SKIP() << "run by the kill test";
    }
    // The fallback to an empty string matters because a std::string must not be built from a null
    // pointer.
    const bool bKeepRunning = std::string(std::getenv(KILL_MODE) ? std::getenv(KILL_MODE) : "") == "run";
    // The child's fixture has already set up a folder of its own, so the platform is installed
    // again with the parent's folder, and the restart and purchase follow only after that.
    test_support::InstallPlatform(szFolder, eng::Platform::packagePath());
    Restart();
    InitializeReady();
    InAppPurchaser::Instance()->Purchase("product_3", [](const std::string&) {});
    ASSERT_TRUE(StepUntil([&] { return Sheet() != nullptr; }));
    Sheet()->Answer(true);
    // Sleeps without stepping frames, so the payment reaches the store's list while the game has
    // not yet handled it. The loop has no limit of its own; the parent stops waiting after 30 s
    // and kills the child.
    while (store->undeliveredPurchases().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::ofstream(std::filesystem::path(szFolder) / READY_FILE) << test.TempDir().string();
    // 60,000 rounds of at least 1 ms last at least a minute, longer than the parent's 30 s wait,
    // yet a child whose parent has gone still ends by itself.
    for (int nFrame = 0; nFrame < 60'000; ++nFrame) {
        if (bKeepRunning) {
            test.StepFrames(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "was not killed";
}

struct KillCase {
    const char* szName;
    const char* szMode;
    int nDelayMilliseconds; // after the store was paid
};
void PrintTo(const KillCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class PurchaseKillTest : public InAppPurchaserTest, public ::testing::WithParamInterface<KillCase> {
protected:
    /// Starts this test program as the buying child; its pid, or -1.
    static pid_t StartChild(const std::string& strFolder_, const char* szMode_) {
        // On Linux this path leads to the running program itself, so no name or location has to be
        // known. The filter picks the single buying test, and the last flag is needed because its
        // name starts with DISABLED_.
        std::vector<std::string> listArg{"/proc/self/exe",
                                         "--gtest_filter=InAppPurchaserTest.DISABLED_BuyThenWaitToBeKilled",
                                         "--gtest_also_run_disabled_tests"};
        std::vector<std::string> listEnv;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            listEnv.emplace_back(*variable);
        }
        listEnv.push_back(std::string(KILL_FOLDER) + "=" + strFolder_);
        listEnv.push_back(std::string(KILL_MODE) + "=" + szMode_);
        // The pointers are taken only after both string lists are complete: a later push_back
        // could move the strings and leave these pointers dangling. Both arrays must end with a
        // null pointer.
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : listArg) {
            argv.push_back(arg.data());
        }
        for (std::string& variable : listEnv) {
            envp.push_back(variable.data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = -1;
        // posix_spawn returns 0 on success and an error number otherwise, so any non-zero result
        // becomes -1 and the pid is not used.
        return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
    }
};

TEST_P(PurchaseKillTest, APurchasePaidWhenTheProcessIsKilledIsGrantedExactlyOnceAtTheNextStart) {
    const std::filesystem::path folder = DataFolder();
    const pid_t pid = StartChild(folder.string(), GetParam().szMode);
    // Must stop the test here on failure: kill with a pid of -1 would signal every process this
    // user may signal.
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder / READY_FILE) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().nDelayMilliseconds));
    // The child is killed and reaped before the ready file is asserted, so a child that never
    // bought is not left running when the test ends early.
    kill(pid, SIGKILL);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(std::filesystem::exists(folder / READY_FILE)) << "the child never bought";
    // Shows that the child was still alive when the signal came; one that had failed or skipped
    // would report a normal exit instead.
    EXPECT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGKILL);
    std::error_code ignored;
    // A killed process runs no teardown, so the parent cleans up for it. Errors go to the ignored
    // code because a leftover folder is no reason to fail.
    std::filesystem::remove_all(ReadText(folder / READY_FILE), ignored); // the child's own scratch folder

    // The next start: the start-up notice's resume of an open purchase (the coins may already have been
    // saved).
    Restart();
    InAppPurchaser::Instance()->Initialize([] {}, [](const std::string&) {});
    ASSERT_TRUE(StepUntil([] { return UserInfo::Instance()->coin() > 0; }));
    Settle();
    // Waiting for more than zero ends at the first grant; after settling, the exact amount shows
    // whether a second grant followed, which would make it twice the pack.
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_3));
    // And the shop's next initialisation, which takes whatever the store still holds.
    Restart();
    InitializeReady();
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_3));
    // The coins in memory and the stored value are checked separately, since a grant must reach
    // both.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN),
              PackCoins(Table_shopRow::PRODUCT_3));
    EXPECT_TRUE(store->undeliveredPurchases().empty());
}

// With "hold" the game has not processed the delivery when it dies; with "run" the kill lands
// somewhere during or after the grant, and the 40 ms delay moves that point later. The outcome
// must be the same wherever it lands.
INSTANTIATE_TEST_SUITE_P(Moments, PurchaseKillTest,
                         ::testing::Values(KillCase{"BeforeTheGameHeardOfIt", "hold", 0},
                                           KillCase{"WhileTheGameRuns", "run", 0},
                                           KillCase{"ALittleLaterWhileTheGameRuns", "run", 40}),
                         [](const auto& info_) { return std::string(info_.param.szName); });

} // namespace
} // namespace services_test
