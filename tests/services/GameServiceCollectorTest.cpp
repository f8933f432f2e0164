#include "services/AdFixture.h"

#include "engine/storage/SqliteDatabase.h"
#include "frame/Debug.h"
#include "frame/NexoSDK.h"
#include "services/AnalyticsLog.h"
#include "services/FirebaseManager.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace services_test {
namespace {

/// The real glintra-server program on a loopback port, over its own SQLite folder; stopped by its pid.
class GameServiceProgram {
public:
    GameServiceProgram(const std::filesystem::path& folder_, int nPort_) : _folder(folder_) {
        std::vector<std::string> listArg{GLINTRA_SERVER_PROGRAM, "--data", (folder_ / "data").string(),
                                         "--port", std::to_string(nPort_)};
        std::vector<char*> argv;
        for (std::string& arg : listArg) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder_ / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameServiceProgram() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    GameServiceProgram(const GameServiceProgram&) = delete;
    GameServiceProgram& operator=(const GameServiceProgram&) = delete;

    /// Whether it says it listens (waits a few seconds).
    [[nodiscard]] bool WaitUntilListening() const {
        for (int nTry = 0; _pid > 0 && nTry < 500; ++nTry) {
            std::ifstream in(_folder / "out");
            const std::string strText{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (strText.find("listening on") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    /// One column of the rows of a table of its database, in the order stored.
    [[nodiscard]] std::vector<std::string> Column(const char* szSql_) const {
        eng::SqliteDatabase database;
        std::vector<std::string> list;
        if (database.Open((_folder / "data" / "glintra.db").string()) != 0) {
            return list;
        }
        eng::SqliteStatement statement = database.Prepare(szSql_);
        while (statement && statement.Step() == eng::SqliteStep::Row) {
            list.push_back(statement.ColumnText(0));
        }
        return list;
    }

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
};

/// A loopback port nothing listens on just now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength);
    close(fd);
    return ntohs(address.sin_port);
}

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
    const int nPort = FreePort();
    AnalyticsSender::Options options;
    options.strAddress = "http://127.0.0.1:" + std::to_string(nPort);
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

    GameServiceProgram service(test.TempDir(), nPort);
    ASSERT_TRUE(service.WaitUntilListening());
    ASSERT_TRUE(StepUntil([] {
        AnalyticsQueue& queue = AnalyticsLog::Instance()->queue();
        return queue.Count(AnalyticsQueue::E_Kind::EVENT) == 0 &&
               queue.Count(AnalyticsQueue::E_Kind::CRASH) == 0;
    }));
    EXPECT_EQ(
        service.Column("SELECT params FROM events ORDER BY id"),
        (std::vector<std::string>{R"({"clearedLevel":1})", R"({"clearedLevel":2})", R"({"clearedLevel":3})",
                                  R"({"clearedLevel":4})", R"({"clearedLevel":5})"}));
    EXPECT_EQ(service.Column("SELECT DISTINCT user_id FROM events"), std::vector<std::string>{"device-7"});
    EXPECT_EQ(service.Column("SELECT message FROM crashes"),
              std::vector<std::string>{"RecordCustomException::a damaged table"});
}

} // namespace
} // namespace services_test
