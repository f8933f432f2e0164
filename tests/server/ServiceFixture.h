#pragma once

#include "server/GameService.h"
#include "server/Storage.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

/// The storage engine a test runs against.
enum class E_Backend { NONE = 0, SQLITE, POSTGRES };
void PrintTo(E_Backend eBackend_, std::ostream* out_);
/// Test names end in the backend's name instead of a number.
std::string BackendName(const ::testing::TestParamInfo<E_Backend>& info_);
#define GLINTRA_ON_BOTH_BACKENDS(suite_)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Backends, suite_, ::testing::Values(E_Backend::SQLITE, E_Backend::POSTGRES),    \
                             BackendName)

/// A signed-in player as a client sees it.
struct Player {
    std::string strUserId;
    std::string strToken;
};

/// A real glintra service on a free loopback port over a fresh database: SQLite in a temporary folder, or
/// a schema of its own in the PostgreSQL cluster named by GLINTRA_TEST_POSTGRES (skipped without one).
/// Its clock can be moved forward.
class ServiceFixture : public ::testing::TestWithParam<E_Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] httplib::Client Client() const;
    /// The sign-in page's form answer: the redirect address it sends the browser to.
    [[nodiscard]] std::string Authorize(const std::string& strName_, const std::string& strEmail_,
                                        const std::string& strChallenge_,
                                        const std::string& strState_ = "s1");
    /// The token endpoint's answer to a code and verifier.
    httplib::Result Exchange(const std::string& strCode_, const std::string& strVerifier_,
                             const std::string& strRedirectUri_ = REDIRECT_URI);
    /// The whole flow with a fresh verifier, as the game does it.
    [[nodiscard]] Player SignIn(const std::string& strName_, const std::string& strEmail_);

    httplib::Result GetRecord(const Player& player_, const std::string& strUserId_);
    httplib::Result PutRecord(const Player& player_, const std::string& strUserId_,
                              const std::string& strBody_);
    void MoveClock(std::chrono::milliseconds by_) { _nClockOffsetMs += by_.count(); }
    /// Another service process's stand-in over the same PostgreSQL schema with the same signing key, as a
    /// studio runs several; returns its port.
    int StartSecondService();
    /// Stops the service and its storage and starts both again on the same data (a new port).
    void RestartService();

    [[nodiscard]] static std::string Verifier();
    [[nodiscard]] static std::string ChallengeOf(const std::string& strVerifier_);
    /// The value of a query parameter in an address.
    [[nodiscard]] static std::string QueryValue(const std::string& strUri_, const std::string& strName_);

    static constexpr const char* REDIRECT_URI = "http://127.0.0.1:47001/callback";
    static inline const std::string GOOD_RECORD =
        R"({"lv":12,"sec":1,"cbs":1,"coin":340,"skin":{"skinList":[0,3],"currentSkin":3}})";

    std::unique_ptr<server::Storage> _storage;
    std::unique_ptr<server::GameService> _service;

private:
    [[nodiscard]] std::unique_ptr<server::GameService> MakeService(server::Storage& storage_);
    [[nodiscard]] std::unique_ptr<server::Storage> OpenStorage() const;

    std::unique_ptr<server::Storage> _secondStorage;
    std::unique_ptr<server::GameService> _secondService;
    std::filesystem::path _folder;
    std::string _strSchema;
    std::string _strConnection;
    std::atomic<std::int64_t> _nClockOffsetMs{0};
};

/// Reads a player's value stream on a thread of its own, collecting the records its "put" events carry.
class StreamReader {
public:
    StreamReader(int nPort_, const Player& player_, const std::string& strUserId_);
    ~StreamReader();

    /// The data of the first n events (waits at most a few seconds for them); fewer when they do not come.
    [[nodiscard]] std::vector<nlohmann::json> WaitForEvents(std::size_t nCount_);
    [[nodiscard]] int status() const { return _nStatus; }
    /// Whether the server ended the stream (waits at most a few seconds).
    [[nodiscard]] bool WaitForEnd();

private:
    std::thread _reading;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _strText;
    std::atomic<bool> _bStop{false};
    std::atomic<int> _nStatus{0};
    bool _bEnded = false;
};
