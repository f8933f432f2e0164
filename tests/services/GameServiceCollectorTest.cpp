#include "services/AdFixture.h"
#include "support/GameServiceProgram.h"

#include "frame/Debug.h"
#include "frame/NexoSDK.h"
#include "services/AnalyticsLog.h"
#include "services/FirebaseManager.h"

namespace services_test {
namespace {

class GameServiceCollectorTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        NexoSDK::Instance();
    }
    void TearDown() override {
        AnalyticsLog::Instance()->Stop();
        AnalyticsLog::Instance()->SetUserId("");
        AdFixture::TearDown();
    }
};

TEST_F(GameServiceCollectorTest, ReportsQueuedWhileTheServiceIsDownReachItInOrderOnceItStarts) {
    // Chosen before anything listens, because the sender needs the address first and the service
    // must later open the same port.
    const int nPort = test_support::FreePort();
    AnalyticsSender::Options options;
    options.strAddress = "http://127.0.0.1:" + std::to_string(nPort);
    // Five events in batches of two need three requests, so the order check spans batches.
    options.nBatchSize = 2;
    options.nFirstRetrySeconds = 0.05f;
    options.nMaxRetrySeconds = 0.2f;
    AnalyticsLog::Instance()->Start(test.TempDir() / "player", AnalyticsQueue::DEFAULT_MAX_REPORTS, options);
    FirebaseManager::SetUserId("device-7");
    for (int nLevel = 1; nLevel <= 5; ++nLevel) {
        FirebaseManager::AnalyticsLogEvent("LevelClear", "clearedLevel", nLevel);
    }
    Debug::LogError("a damaged table");
    ASSERT_TRUE(StepUntil([] { return AnalyticsLog::Instance()->sender()->failures() >= 2; }));
    EXPECT_EQ(AnalyticsLog::Instance()->queue().Count(AnalyticsQueue::E_Kind::EVENT), 5);

    test_support::GameServiceProgram service(GLINTRA_SERVER_PROGRAM, test.TempDir(), nPort);
    ASSERT_TRUE(service.WaitUntilListening());
    // Waits for both kinds to leave the queue, the sign that the service has answered for them;
    // the tables can then be read without further waiting.
    ASSERT_TRUE(StepUntil([] {
        AnalyticsQueue& queue = AnalyticsLog::Instance()->queue();
        return queue.Count(AnalyticsQueue::E_Kind::EVENT) == 0 &&
               queue.Count(AnalyticsQueue::E_Kind::CRASH) == 0;
    }));
    EXPECT_EQ(
        service.Column("SELECT params FROM events ORDER BY id"),
        (std::vector<std::string>{R"({"clearedLevel":1})", R"({"clearedLevel":2})", R"({"clearedLevel":3})",
                                  R"({"clearedLevel":4})", R"({"clearedLevel":5})"}));
    // A single row shows that every stored event carries the same user id.
    EXPECT_EQ(service.Column("SELECT DISTINCT user_id FROM events"), std::vector<std::string>{"device-7"});
    EXPECT_EQ(service.Column("SELECT message FROM crashes"),
              std::vector<std::string>{"RecordCustomException::a damaged table"});
}

} // namespace
} // namespace services_test
