/*
 * Gives each test a running service of its own on a fresh database, plus the HTTP helpers to talk
 * to it. Set-up makes a temporary folder and, for PostgreSQL, a random schema, then opens the
 * storage and starts a service on it. The service works on a reference to the storage, so it is
 * made after it and destroyed before it everywhere here. Sign-in walks the OAuth code flow with
 * PKCE and yields the token that record requests and stream readers send. A stream reader collects
 * text on its own thread, and the waiting methods examine it under a shared lock.
 */
#include "server/ServiceFixture.h"

#include "server/Crypto.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/TokenSigner.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <sstream>

void PrintTo(E_Backend eBackend_, std::ostream* out_) {
    *out_ << (eBackend_ == E_Backend::SQLITE     ? "SQLite"
              : eBackend_ == E_Backend::POSTGRES ? "PostgreSQL"
                                                 : "none");
}

// The result becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
std::string BackendName(const ::testing::TestParamInfo<E_Backend>& info_) {
    return info_.param == E_Backend::POSTGRES ? "PostgreSQL" : "SQLite";
}

void ServiceFixture::SetUp() {
    _folder = std::filesystem::temp_directory_path() /
              ("glintra-server-test-" + server::Crypto::Hex(server::Crypto::RandomBytes(6)));
    std::filesystem::create_directories(_folder);
    if (GetParam() == E_Backend::POSTGRES) {
        const char* pConnection = std::getenv("GLINTRA_TEST_POSTGRES");
        if (pConnection == nullptr || *pConnection == '\0') {
            // Returns before a schema name is set. TearDown still runs after a skip and uses the
            // empty name to know that there is nothing to drop.
            GTEST_SKIP() << "GLINTRA_TEST_POSTGRES is not set: run under scripts/with-postgres for the "
                            "PostgreSQL half";
        }
        _strSchema = "test_" + server::Crypto::Hex(server::Crypto::RandomBytes(6));
        pqxx::connection admin(pConnection);
        // A nontransaction runs the statement at once, so the schema exists without a commit.
        pqxx::nontransaction(admin).exec0("CREATE SCHEMA " + _strSchema);
        // Every connection opened with this string creates and finds its tables in the test's
        // schema. Appending an option this way needs the variable to be in keyword=value form, not
        // a URI.
        _strConnection = std::string(pConnection) + " options='-c search_path=" + _strSchema + "'";
    }
    _storage = OpenStorage();
    _service = MakeService(*_storage);
}

std::unique_ptr<server::Storage> ServiceFixture::OpenStorage() const {
    if (GetParam() == E_Backend::POSTGRES) {
        return std::make_unique<server::PostgresStorage>(_strConnection, 4);
    }
    return std::make_unique<server::SqliteStorage>(_folder / server::SqliteStorage::FILE_NAME, 4);
}

void ServiceFixture::RestartService() {
    _service.reset();
    // Assigning directly would open the new storage while the old one still exists; closing first
    // keeps a SQLite file with one owner.
    _storage.reset();
    _storage = OpenStorage();
    _service = MakeService(*_storage);
}

std::unique_ptr<server::GameService> ServiceFixture::MakeService(server::Storage& storage_) {
    server::GameService::Options options;
    // Port 0 lets the system choose a free port, which port() reports once the service has
    // started.
    options.nPort = 0;
    options.nThreads = 16;
    options.keepAlive = std::chrono::seconds(1); // a stop waits for idle connections that long
    options.heartbeat = std::chrono::milliseconds(100);
    // The service calls this while requests run, so the offset is loaded atomically and the
    // fixture must outlive each service it makes.
    options.nowMs = [this] { return server::GameService::SystemNowMs() + _nClockOffsetMs.load(); };
    auto service = std::make_unique<server::GameService>(
        storage_, server::TokenSigner::FromKeyFile(_folder / "signing.key"), std::move(options));
    service->Start();
    return service;
}

// Works on PostgreSQL only: the connection string stays empty for SQLite, so callers must skip
// that backend.
int ServiceFixture::StartSecondService() {
    _secondStorage = std::make_unique<server::PostgresStorage>(_strConnection, 2);
    _secondService = MakeService(*_secondStorage);
    return _secondService->port();
}

void ServiceFixture::TearDown() {
    _secondService.reset();
    _secondStorage.reset();
    _service.reset();
    _storage.reset();
    // Dropped after both services and storages are closed, so none is still using the tables.
    // CASCADE removes them with the schema.
    if (!_strSchema.empty()) {
        pqxx::connection admin(std::getenv("GLINTRA_TEST_POSTGRES"));
        pqxx::nontransaction(admin).exec0("DROP SCHEMA " + _strSchema + " CASCADE");
    }
    std::filesystem::remove_all(_folder);
}

httplib::Client ServiceFixture::Client() const {
    // The port is asked for on each call, because a restart changes it.
    httplib::Client client("127.0.0.1", _service->port());
    client.set_read_timeout(10, 0);
    return client;
}

std::string ServiceFixture::Authorize(const std::string& strName_, const std::string& strEmail_,
                                      const std::string& strChallenge_, const std::string& strState_) {
    const httplib::Params form = {{"response_type", "code"},
                                  {"client_id", "glintra"},
                                  {"redirect_uri", REDIRECT_URI},
                                  {"state", strState_},
                                  {"code_challenge", strChallenge_},
                                  {"code_challenge_method", "S256"},
                                  {"name", strName_},
                                  {"email", strEmail_}};
    const httplib::Result result = Client().Post("/oauth/authorize", form);
    EXPECT_TRUE(result);
    if (!result) {
        return {};
    }
    // The client does not follow redirects by default, so the 302 and its Location, which carries
    // the code, can be read here.
    EXPECT_EQ(result->status, 302) << result->body;
    return result->get_header_value("Location");
}

httplib::Result ServiceFixture::Exchange(const std::string& strCode_, const std::string& strVerifier_,
                                         const std::string& strRedirectUri_) {
    const httplib::Params form = {{"grant_type", "authorization_code"},
                                  {"code", strCode_},
                                  {"redirect_uri", strRedirectUri_},
                                  {"client_id", "glintra"},
                                  {"code_verifier", strVerifier_}};
    return Client().Post("/oauth/token", form);
}

// The verifier stays on this side while its hash goes with the first request; sending it with the
// code proves that both come from the same client. A failure is recorded without stopping the
// test, and an empty player is returned.
Player ServiceFixture::SignIn(const std::string& strName_, const std::string& strEmail_) {
    const std::string strVerifier = Verifier();
    const std::string strRedirect = Authorize(strName_, strEmail_, ChallengeOf(strVerifier));
    const httplib::Result result = Exchange(QueryValue(strRedirect, "code"), strVerifier);
    EXPECT_TRUE(result);
    if (!result || result->status != 200) {
        ADD_FAILURE() << "sign-in failed: " << (result ? result->body : "no answer");
        return {};
    }
    const nlohmann::json answer = nlohmann::json::parse(result->body);
    return {answer.at("user_id").get<std::string>(), answer.at("access_token").get<std::string>()};
}

// The token's owner and the record's id are separate arguments so that tests can ask for someone
// else's record.
httplib::Result ServiceFixture::GetRecord(const Player& player_, const std::string& strUserId_) {
    return Client().Get("/users/" + strUserId_, {{"Authorization", "Bearer " + player_.strToken}});
}

httplib::Result ServiceFixture::PutRecord(const Player& player_, const std::string& strUserId_,
                                          const std::string& strBody_) {
    return Client().Put("/users/" + strUserId_, {{"Authorization", "Bearer " + player_.strToken}}, strBody_,
                        "application/json");
}

// 32 bytes make 43 base64url characters, not counting padding, and PKCE asks for at least 43.
std::string ServiceFixture::Verifier() {
    return server::Crypto::Base64Url(server::Crypto::RandomBytes(32));
}

std::string ServiceFixture::ChallengeOf(const std::string& strVerifier_) {
    // S256 hashes the verifier's text as sent, not the random bytes behind it.
    return server::Crypto::Base64Url(server::Crypto::Sha256(strVerifier_));
}

// Returns the decoded value of the first matching parameter, or an empty string. For
// "cb?code=a%2Fb&state=s" and "code" it gives "a/b". Including the '=' in the match keeps "code"
// from matching "code_challenge".
std::string ServiceFixture::QueryValue(const std::string& strUri_, const std::string& strName_) {
    const std::size_t nQuery = strUri_.find('?');
    if (nQuery == std::string::npos) {
        return {};
    }
    std::stringstream query(strUri_.substr(nQuery + 1));
    for (std::string strPair; std::getline(query, strPair, '&');) {
        if (strPair.starts_with(strName_ + "=")) {
            std::string strValue;
            for (std::size_t i = strName_.size() + 1; i < strPair.size(); ++i) {
                // A '%' without two characters after it is kept as it stands.
                if (strPair[i] == '%' && i + 2 < strPair.size()) {
                    strValue += static_cast<char>(std::stoi(strPair.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    strValue += strPair[i] == '+' ? ' ' : strPair[i];
                }
            }
            return strValue;
        }
    }
    return {};
}

StreamReader::StreamReader(int nPort_, const Player& player_, const std::string& strUserId_) {
    // The token and user id are copied into the thread, since the caller's objects may be gone
    // while it still reads.
    _reading = std::thread([this, nPort_, strToken = player_.strToken, strUserId_] {
        httplib::Client client("127.0.0.1", nPort_);
        client.set_read_timeout(10, 0);
        const httplib::Result result = client.Get(
            "/users/" + strUserId_ + "/stream", {{"Authorization", "Bearer " + strToken}},
            [this](const httplib::Response& res_) {
                _nStatus = res_.status;
                return true;
            },
            [this](const char* pData_, std::size_t nLength_) {
                std::lock_guard lock(_mutex);
                _strText.append(pData_, nLength_);
                _changed.notify_all();
                // The stop flag is looked at when data arrives, and returning false ends the
                // request.
                return !_bStop.load();
            });
        std::lock_guard lock(_mutex);
        if (result && _nStatus == 0) {
            _nStatus = result->status;
        }
        // Set under the lock and then announced, so a waiter cannot miss the end.
        _bEnded = true;
        _changed.notify_all();
    });
}

StreamReader::~StreamReader() {
    _bStop = true;
    // The thread uses this object's members, so it must finish first. On a silent stream that can
    // take until the next data or the 10 second read timeout.
    _reading.join();
}

bool StreamReader::WaitForEnd() {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _bEnded; });
}

// Returns all events since the connection opened, not just new ones, so a caller that has seen one
// waits for 2 and looks at index 1. The list may be shorter after 10 seconds or when the stream
// ends, so callers check its size.
std::vector<nlohmann::json> StreamReader::WaitForEvents(std::size_t nCount_) {
    static constexpr std::string_view PREFIX = "event: put\ndata: ";
    std::vector<nlohmann::json> listEvents;
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, std::chrono::seconds(10), [&] {
        // The predicate runs on every wake-up and parses the whole text again, so the list must
        // start empty each time.
        listEvents.clear();
        for (std::size_t nAt = _strText.find(PREFIX); nAt != std::string::npos;
             nAt = _strText.find(PREFIX, nAt + 1)) {
            const std::size_t nEnd = _strText.find("\n\n", nAt);
            // Chunks can split an event anywhere; one without its closing blank line is left for a
            // later pass.
            if (nEnd == std::string::npos) {
                break;
            }
            // With "event: put\ndata: null\n\n" the prefix is 17 characters and the blank line is
            // found at 21, so the 4 characters of "null" are parsed.
            listEvents.push_back(
                nlohmann::json::parse(_strText.substr(nAt + PREFIX.size(), nEnd - nAt - PREFIX.size())));
        }
        return listEvents.size() >= nCount_ || _bEnded;
    });
    return listEvents;
}
