/*
 * Drives the reporting path from the game's calls to a collector process. FirebaseManager calls
 * and Debug error lines enter the AnalyticsLog singleton, wait in a queue kept in the test's
 * folder, and leave in batches that its sender posts while the tests step frames. The fixture
 * creates the collector before a test calls Start, and a test may Stop and Start again on the same
 * folder to act out a restart. Because the log outlives each test, TearDown stops it and clears
 * the user id. The last test works on the queue alone, without log or collector.
 */
#include "services/AdFixture.h"
#include "services/TestCollector.h"

#include "frame/Debug.h"
#include "frame/NexoSDK.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsQueue.h"
#include "services/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace services_test {
namespace {

using E_Kind = AnalyticsQueue::E_Kind;
using E_Mode = TestCollector::E_Mode;

/// The reporting side over a real queue file in the test's data folder and a stand-in collector.
class AnalyticsTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        // Called only for what creating the instance brings about; the returned object is not
        // used.
        NexoSDK::Instance();
        collector = std::make_unique<TestCollector>(test.TempDir());
        ASSERT_NE(collector->Port(), 0) << "python3 is needed for the test collector";
    }
    // The log stops before the collector goes, so no sender is left talking to a process that is
    // being torn down. The user id is cleared because the singleton would carry it into the next
    // test.
    void TearDown() override {
        AnalyticsLog::Instance()->Stop();
        AnalyticsLog::Instance()->SetUserId("");
        collector.reset();
        AdFixture::TearDown();
    }

    // Each Start of a test gets this same folder, which is what lets a later run find the reports
    // an earlier one left queued.
    [[nodiscard]] std::filesystem::path Folder() const { return test.TempDir() / "data"; }
    /// Quick retries and a short time-out, so a collector that never answers costs little.
    [[nodiscard]] AnalyticsSender::Options Options(const std::string& strAddress_,
                                                   int nBatchSize_ = 100) const {
        AnalyticsSender::Options options;
        options.strAddress = strAddress_;
        options.nBatchSize = nBatchSize_;
        options.nFirstRetrySeconds = 0.05f;
        options.nMaxRetrySeconds = 0.2f;
        options.request.timeout = std::chrono::milliseconds(400);
        options.request.connectTimeout = std::chrono::milliseconds(400);
        return options;
    }
    void Start(const std::string& strAddress_, int nBatchSize_ = 100) {
        AnalyticsLog::Instance()->Start(Folder(), AnalyticsQueue::DEFAULT_MAX_REPORTS,
                                        Options(strAddress_, nBatchSize_));
    }
    // Both ends are included. The level numbers double as order marks: a lost, repeated or swapped
    // event shows up in the list that Levels returns.
    static void LogLevels(int nFrom_, int nTo_) {
        for (int nLevel = nFrom_; nLevel <= nTo_; ++nLevel) {
            FirebaseManager::AnalyticsLogEvent("LevelClear", "clearedLevel", nLevel);
        }
    }
    [[nodiscard]] std::vector<nlohmann::json> DeliveredEvents() const {
        return collector->Delivered(AnalyticsSender::EVENTS_PATH, "events");
    }
    static std::vector<int> Levels(const std::vector<nlohmann::json>& listEvent_) {
        std::vector<int> list;
        for (const nlohmann::json& event : listEvent_) {
            // at() throws on a missing key, so an event of another shape fails the test instead of
            // counting as level 0.
            list.push_back(event.at("params").at("clearedLevel").get<int>());
        }
        return list;
    }
    /// Steps until the sender has failed this many times in a row.
    bool StepUntilFailures(int nFailures_) {
        return StepUntil([nFailures_] {
            const AnalyticsSender* sender = AnalyticsLog::Instance()->sender();
            // A sender that is not there yet counts as "not failed", so stepping goes on. The test
            // is "at least", since the count may pass the number between two looks.
            return sender && sender->failures() >= nFailures_;
        });
    }

    std::unique_ptr<TestCollector> collector;
};

TEST_F(AnalyticsTest, AnEventCarriesItsNameParametersUserIdTimeAndSequence) {
    Start(collector->Address());
    FirebaseManager::SetUserId("device-1");
    FirebaseManager::AnalyticsLogEvent("LastLevel", "level", 40);
    FirebaseManager::AnalyticsLogEvent("Skin", "skin", "select");
    FirebaseManager::AnalyticsLogEvent("Opened");
    ASSERT_TRUE(StepUntil([this] { return DeliveredEvents().size() == 3; }));
    const std::vector<nlohmann::json> listEvent = DeliveredEvents();
    EXPECT_EQ(listEvent[0].at("name"), "LastLevel");
    EXPECT_EQ(listEvent[0].at("params"), nlohmann::json({{"level", 40}}));
    EXPECT_EQ(listEvent[1].at("params"), nlohmann::json({{"skin", "select"}}));
    EXPECT_EQ(listEvent[2].at("params"), nlohmann::json::object());
    for (const nlohmann::json& event : listEvent) {
        EXPECT_EQ(event.at("user_id"), "device-1");
        // A time in seconds since 1970 has ten digits and would fail this thirteen-digit bound.
        EXPECT_GT(event.at("time").get<std::int64_t>(), 1'600'000'000'000);
    }
    EXPECT_LT(listEvent[0].at("seq").get<std::int64_t>(), listEvent[1].at("seq").get<std::int64_t>());
    EXPECT_LT(listEvent[1].at("seq").get<std::int64_t>(), listEvent[2].at("seq").get<std::int64_t>());
    // The collector has the events before the sender has dealt with its answer, so the emptying of
    // the queue needs a wait of its own.
    EXPECT_TRUE(StepUntil([] { return AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT) == 0; }));
}

struct OutageCase {
    const char* szName;
    E_Mode eMode;
};
// GoogleTest finds this by overload and prints the case's name in a failure instead of the bytes
// of the struct.
void PrintTo(const OutageCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class CollectorOutageTest : public AnalyticsTest, public ::testing::WithParamInterface<OutageCase> {};

TEST_P(CollectorOutageTest, EventsQueuedDuringTheOutageAreAllDeliveredInOrderOnceItAnswers) {
    // Set before Start, so that even the first attempt meets the outage.
    collector->SetMode(GetParam().eMode);
    // Batches of three make the seven events need more than one request (3, 3 and 1), so order
    // across batches is tested too.
    Start(collector->Address(), 3);
    LogLevels(1, 7);
    ASSERT_TRUE(StepUntilFailures(3));
    EXPECT_TRUE(DeliveredEvents().empty());
    // A failed batch stays in the queue: all seven are still there after three or more attempts.
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT), 7);
    // The wait grows after each failure, up to its limit.
    EXPECT_FLOAT_EQ(AnalyticsLog::Instance()->sender()->retrySeconds(), 0.2f);

    collector->SetMode(E_Mode::ANSWER);
    // Logged after the recovery, this event must still arrive behind the seven older ones.
    LogLevels(8, 8);
    // "At least" lets a batch that was sent twice end the wait too; the exact list below then
    // reports the repeat. Settle gives late repeats time to arrive.
    ASSERT_TRUE(StepUntil([this] { return DeliveredEvents().size() >= 8; }));
    Settle();
    EXPECT_EQ(Levels(DeliveredEvents()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT), 0);
}

INSTANTIATE_TEST_SUITE_P(Outages, CollectorOutageTest,
                         ::testing::Values(OutageCase{"ServerError500", E_Mode::FAIL_500},
                                           OutageCase{"NeverAnswers", E_Mode::NEVER_ANSWER}),
                         [](const auto& info_) { return std::string(info_.param.szName); });

TEST_F(AnalyticsTest, WithNoCollectorNamedEventsStayQueuedAndSurviveARestart) {
    Start("");
    LogLevels(1, 4);
    Settle();
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT), 4);
    // The process stops; the next run names a collector that cannot be reached yet, then one that answers.
    AnalyticsLog::Instance()->Stop();
    Start("http://127.0.0.1:1");
    // Two failures prove that this run did try to send, so the four events left are kept ones and
    // not merely untouched ones.
    ASSERT_TRUE(StepUntilFailures(2));
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT), 4);
    AnalyticsLog::Instance()->Stop();
    Start(collector->Address());
    // Level 5 belongs to the third run, levels 1 to 4 to the first; the list below shows that
    // older runs go out first.
    LogLevels(5, 5);
    ASSERT_TRUE(StepUntil([this] { return DeliveredEvents().size() >= 5; }));
    EXPECT_EQ(Levels(DeliveredEvents()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AnalyticsTest, AnErrorLineOfTheLogBecomesACrashReportWithTheTrail) {
    Start(collector->Address());
    FirebaseManager::SetUserId("device-2");
    FirebaseManager::CrashlyticsLog("opened the shop");
    Debug::LogError("the shop table has no row 7");
    ASSERT_TRUE(
        StepUntil([this] { return !collector->Delivered(AnalyticsSender::CRASH_PATH, "reports").empty(); }));
    const nlohmann::json report = collector->Delivered(AnalyticsSender::CRASH_PATH, "reports").front();
    EXPECT_EQ(report.at("message"), "RecordCustomException::the shop table has no row 7");
    EXPECT_NE(report.at("stack").get<std::string>().find("opened the shop"), std::string::npos);
    EXPECT_EQ(report.at("user_id"), "device-2");
    // The report must have left the queue before the stop, or the count after the restart could
    // not tell it from a new one.
    ASSERT_TRUE(StepUntil([] { return AnalyticsLog::Instance()->queue().Count(E_Kind::CRASH) == 0; }));
    // Once stopped, error lines go back to the log's own file and nothing more is queued.
    AnalyticsLog::Instance()->Stop();
    Debug::LogError("after the stop");
    // Reopens the same folder, so a report queued while the log was stopped would be counted here.
    Start(collector->Address());
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(E_Kind::CRASH), 0);
}

TEST_F(AnalyticsTest, ABatchTheCollectorRefusesForGoodIsDroppedSoLaterReportsStillGo) {
    // With one event to a batch, the refused name takes no good event down with it.
    Start(collector->Address(), 1);
    FirebaseManager::AnalyticsLogEvent(std::string(65, 'x')); // past the collector's 64 characters
    LogLevels(1, 1);
    ASSERT_TRUE(StepUntil([this] { return DeliveredEvents().size() == 1; }));
    EXPECT_EQ(Levels(DeliveredEvents()), std::vector<int>{1});
    // Reaches zero only if the refused event was removed as well; one kept for retry would hold
    // the count at 1 or more.
    EXPECT_TRUE(StepUntil([] { return AnalyticsLog::Instance()->queue().Count(E_Kind::EVENT) == 0; }));
}

TEST(AnalyticsQueueTest, PastTheBoundTheOldestReportsAreDroppedAndSequencesAreNeverReused) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glintra-queue-" + std::to_string(::getpid()));
    // Leftovers under a reused process id would shift the sequence numbers, which are expected to
    // begin at 1.
    std::filesystem::remove_all(folder);
    {
        AnalyticsQueue queue;
        ASSERT_TRUE(queue.Open(folder, 3));
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(queue.Push(E_Kind::EVENT, "{\"n\":" + std::to_string(n) + "}"), n);
        }
        queue.Push(E_Kind::CRASH, "{\"message\":\"m\"}");
        // The bound of 3 covers both kinds together. Six pushes took sequences 1 to 6, so 1 to 3
        // are dropped, and events 4 and 5 and crash 6 remain.
        EXPECT_EQ(queue.Count(E_Kind::EVENT) + queue.Count(E_Kind::CRASH), 3);
        std::vector<std::int64_t> listSeq;
        for (const AnalyticsQueue::Entry& entry : queue.Peek(E_Kind::EVENT, 10)) {
            listSeq.push_back(entry.nSeq);
        }
        EXPECT_EQ(listSeq, (std::vector<std::int64_t>{4, 5}));
        // Removes events up to and including sequence 5, so 4 goes as well; the crash report is of
        // the other kind and stays.
        queue.Remove(E_Kind::EVENT, 5);
        EXPECT_EQ(queue.Count(E_Kind::EVENT), 0);
        EXPECT_EQ(queue.Count(E_Kind::CRASH), 1);
    }
    AnalyticsQueue reopened;
    ASSERT_TRUE(reopened.Open(folder, 3));
    EXPECT_EQ(reopened.Count(E_Kind::CRASH), 1);
    // Numbering goes on across a reopen: the crash report took 6, so the next is 7, although only
    // one entry is left.
    EXPECT_EQ(reopened.Push(E_Kind::EVENT, "{}"), 7);
    reopened.Close();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace services_test
