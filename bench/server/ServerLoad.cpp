// Load run of the game service on loopback: N players at once, each signing in through the real
// authorization-code flow and then saving and loading its record until the time is up. Reports requests
// per second, latency percentiles and whether every player's last save reads back exactly.
//   server_bench [--players N] [--seconds S] [--postgres CONNINFO]
// Without --postgres, GLINTRA_TEST_POSTGRES (scripts/with-postgres) names the PostgreSQL run; without
// either, only SQLite runs.
#include "server/Crypto.h"
#include "server/GameService.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/TokenSigner.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each player's thread fills its own element, and Run reads it only after joining that thread, so
// no field needs a lock.
struct PlayerResult {
    std::vector<double> listLatencyMs;
    std::string strLastSaved;
    std::string strUserId;
    std::string strToken;
    // Counts every failed request, while strFirstFailure keeps the text of the first one only.
    int nFailures = 0;
    std::string strFirstFailure;
    // Starts true and is cleared by the first read that differs from the last save; nothing sets
    // it back.
    bool bReadOwnWrites = true;
};

struct RunOptions {
    int nPlayers = 32;
    int nSeconds = 30;
    // Left empty, main skips the PostgreSQL run.
    std::optional<std::string> strPostgres;
};

// Nothing in this program listens here: SignIn takes the code out of the Location header and
// doesn't follow the redirect. The authorize and token requests all send this same text.
constexpr const char* REDIRECT = "http://127.0.0.1:47999/callback";

/// One timed request; a transport failure or an unexpected status counts as a failure.
template <typename F> httplib::Result Timed(PlayerResult& result_, int nExpected_, F&& request_) {
    const auto start = Clock::now();
    httplib::Result answer = request_();
    // Recorded before the answer is judged, so failed requests and timeouts weigh on the
    // percentiles too.
    result_.listLatencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!answer || answer->status != nExpected_) {
        // The post-increment lets only the first failure write the text, yet counts them all. The
        // latency is already pushed, so the list's size is this request's number, counted from 1.
        if (result_.nFailures++ == 0) {
            result_.strFirstFailure = answer ? "status " + std::to_string(answer->status) + " " + answer->body
                                             : "transport error " + httplib::to_string(answer.error());
            result_.strFirstFailure += " after " + std::to_string(result_.listLatencyMs.back()) +
                                       " ms, request " + std::to_string(result_.listLatencyMs.size());
        }
    }
    return answer;
}

// Walks the code flow with PKCE: fetch the authorize page, post the form, exchange the code for a
// token. Returns false as soon as the form or the exchange fails; user id and token are set only
// on success.
bool SignIn(httplib::Client& client_, PlayerResult& result_, int nPlayer_) {
    const std::string strVerifier = server::Crypto::Base64Url(server::Crypto::RandomBytes(32));
    // The hash is taken over the verifier's encoded text, not the 32 raw bytes, because that text
    // is what the exchange sends for the server to hash and compare.
    const std::string strChallenge = server::Crypto::Base64Url(server::Crypto::Sha256(strVerifier));
    const httplib::Params query = {{"response_type", "code"},        {"client_id", "glintra"},
                                   {"redirect_uri", REDIRECT},       {"state", "s"},
                                   {"code_challenge", strChallenge}, {"code_challenge_method", "S256"}};
    Timed(result_, 200, [&] { return client_.Get("/oauth/authorize", query, httplib::Headers()); });
    // The form repeats the query's parameters, challenge included, and adds an identity that
    // differs for each player, so each one works on its own record.
    httplib::Params form = query;
    form.emplace("name", "Player " + std::to_string(nPlayer_));
    form.emplace("email", "player" + std::to_string(nPlayer_) + "@load.example");
    const httplib::Result page = Timed(result_, 302, [&] { return client_.Post("/oauth/authorize", form); });
    if (!page || page->status != 302) {
        return false;
    }
    const std::string strLocation = page->get_header_value("Location");
    // For a Location ending in "?code=abc&state=s" this yields "abc". With no "&" after the code,
    // find returns npos, the count runs past the end and substr takes the rest.
    const std::size_t nCode = strLocation.find("code=") + 5;
    const std::string strCode = strLocation.substr(nCode, strLocation.find('&', nCode) - nCode);
    const httplib::Params exchange = {{"grant_type", "authorization_code"},
                                      {"code", strCode},
                                      {"redirect_uri", REDIRECT},
                                      {"client_id", "glintra"},
                                      {"code_verifier", strVerifier}};
    const httplib::Result token = Timed(result_, 200, [&] { return client_.Post("/oauth/token", exchange); });
    if (!token || token->status != 200) {
        return false;
    }
    const nlohmann::json answer = nlohmann::json::parse(token->body);
    result_.strUserId = answer["user_id"];
    result_.strToken = answer["access_token"];
    return true;
}

// Body of one player's thread. The deadline is tested only between rounds, so a save and load
// already begun are finished after it. A player who can't sign in returns with strLastSaved empty,
// which Run counts as lost.
void Play(int nPort_, int nPlayer_, Clock::time_point deadline_, PlayerResult& result_) {
    httplib::Client client("127.0.0.1", nPort_);
    client.set_read_timeout(30, 0);
    // Small requests leave at once instead of waiting to be merged, which would show up as
    // latency.
    client.set_tcp_nodelay(true);
    // One connection serves the whole session, so later requests don't pay for a new handshake.
    client.set_keep_alive(true);
    if (!SignIn(client, result_, nPlayer_)) {
        return;
    }
    const httplib::Headers headers = {{"Authorization", "Bearer " + result_.strToken}};
    const std::string strPath = "/users/" + result_.strUserId;
    for (int nSave = 1; Clock::now() < deadline_; ++nSave) {
        // The values follow the save number, so two successive saves differ and an old record
        // can't pass for the new one. Save 3 of player 2 gives lv 4, sec 3, cbs 3, coin 32 and
        // skinList [0, 3].
        const nlohmann::json record = {{"lv", 1 + nSave % 500},
                                       {"sec", nSave % 50},
                                       {"cbs", nSave % 7},
                                       {"coin", nSave * 10 + nPlayer_},
                                       {"skin", {{"skinList", {0, 1 + nPlayer_ % 11}}, {"currentSkin", 0}}}};
        const httplib::Result put = Timed(
            result_, 200, [&] { return client.Put(strPath, headers, record.dump(), "application/json"); });
        if (put && put->status == 200) {
            // Keeps the server's answer, not the record sent: later reads are compared with what
            // the server said it stored. A failed save leaves the previous answer in place.
            result_.strLastSaved = put->body;
        }
        const httplib::Result get = Timed(result_, 200, [&] { return client.Get(strPath, headers); });
        // A failed read is already counted by Timed and isn't called stale. Comparing parsed JSON
        // ignores key order and spacing.
        if (get && get->status == 200 && !result_.strLastSaved.empty() &&
            nlohmann::json::parse(get->body) != nlohmann::json::parse(result_.strLastSaved)) {
            result_.bReadOwnWrites = false;
        }
    }
}

// Picks the value at index share × size, rounded down: for 150 values and 0.99 that is index 148.
// nth_element reorders the caller's list, which is harmless to further calls as the values stay
// the same. An empty list gives 0.
double Percentile(std::vector<double>& listValues_, double fShare_) {
    if (listValues_.empty()) {
        return 0;
    }
    // The clamp matters for a share of 1.0, which would otherwise index one past the end.
    const std::size_t nIndex =
        std::min(listValues_.size() - 1, static_cast<std::size_t>(fShare_ * listValues_.size()));
    std::nth_element(listValues_.begin(), listValues_.begin() + static_cast<long>(nIndex), listValues_.end());
    return listValues_[nIndex];
}

/// Runs the players against the storage and prints one line; false when anything was lost or failed.
bool Run(const char* pName_, server::Storage& storage_, const std::filesystem::path& keyFile_,
         const RunOptions& options_) {
    server::GameService::Options serviceOptions;
    // Port 0 asks for any free port; the real one is read from service.port() after Start.
    serviceOptions.nPort = 0;
    // One thread for each player's open connection and eight to spare: 32 players give 40.
    serviceOptions.nThreads = static_cast<std::size_t>(options_.nPlayers) + 8;
    server::GameService service(storage_, server::TokenSigner::FromKeyFile(keyFile_), serviceOptions);
    service.Start();

    // Sized before any thread starts and never resized, so the references handed to the threads
    // stay valid.
    std::vector<PlayerResult> listResults(static_cast<std::size_t>(options_.nPlayers));
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(options_.nSeconds);
    std::vector<std::thread> listPlayers;
    for (int i = 0; i < options_.nPlayers; ++i) {
        listPlayers.emplace_back(Play, service.port(), i, deadline,
                                 std::ref(listResults[static_cast<std::size_t>(i)]));
    }
    for (std::thread& player : listPlayers) {
        player.join();
    }
    // Measured after the joins, so the rate covers sign-in and rounds that overran the deadline,
    // but not the checks below.
    const double fSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> listAll;
    int nFailures = 0;
    int nLost = 0;
    int nStale = 0;
    httplib::Client check("127.0.0.1", service.port());
    for (PlayerResult& result : listResults) {
        listAll.insert(listAll.end(), result.listLatencyMs.begin(), result.listLatencyMs.end());
        nFailures += result.nFailures;
        if (!result.strFirstFailure.empty()) {
            std::printf("  a player's first failure: %s\n", result.strFirstFailure.c_str());
        }
        // Counts players with at least one stale read, not the reads themselves.
        nStale += result.bReadOwnWrites ? 0 : 1;
        const httplib::Result last =
            check.Get("/users/" + result.strUserId, {{"Authorization", "Bearer " + result.strToken}});
        // The order of the tests matters: only a non-empty save and a 200 answer reach the parser.
        // A player who never saved counts as lost.
        if (result.strLastSaved.empty() || !last || last->status != 200 ||
            nlohmann::json::parse(last->body) != nlohmann::json::parse(result.strLastSaved)) {
            ++nLost;
        }
    }
    const std::size_t nRequests = listAll.size();
    std::printf(
        "%-10s players %3d  %6.1f s  requests %8zu  %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  failed %d  "
        "last save read back %d/%d  stale reads %d\n",
        pName_, options_.nPlayers, fSeconds, nRequests, nRequests / fSeconds, Percentile(listAll, 0.50),
        Percentile(listAll, 0.99), nFailures, options_.nPlayers - nLost, options_.nPlayers, nStale);
    return nFailures == 0 && nLost == 0 && nStale == 0;
}

// The environment is read first, so --postgres overrides it. An unknown flag gives nullopt, and
// main prints the usage.
std::optional<RunOptions> ReadOptions(int argc_, char** argv_) {
    RunOptions options;
    if (const char* pPostgres = std::getenv("GLINTRA_TEST_POSTGRES");
        pPostgres != nullptr && *pPostgres != '\0') {
        options.strPostgres = pPostgres;
    }
    for (int i = 1; i + 1 < argc_; i += 2) {
        const std::string strFlag = argv_[i];
        if (strFlag == "--players") {
            // atoi turns text that isn't a number into 0, which is raised to 1.
            options.nPlayers = std::max(1, std::atoi(argv_[i + 1]));
        } else if (strFlag == "--seconds") {
            options.nSeconds = std::max(1, std::atoi(argv_[i + 1]));
        } else if (strFlag == "--postgres") {
            options.strPostgres = argv_[i + 1];
        } else {
            return std::nullopt;
        }
    }
    // The program name plus whole pairs makes argc odd. "--players 8 --seconds" makes it 4, so the
    // flag without a value is refused.
    return (argc_ % 2 == 1) ? std::optional(options) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<RunOptions> options = ReadOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: server_bench [--players N] [--seconds S] [--postgres CONNINFO]\n";
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("glintra-server-bench-" + server::Crypto::Hex(server::Crypto::RandomBytes(6)));
    std::filesystem::create_directories(folder);
    bool bGood = true;
    {
        // The inner block destroys the storage before the folder is removed.
        server::SqliteStorage sqlite(folder / server::SqliteStorage::FILE_NAME, 8);
        // Run stands left of && so that it is called whatever bGood holds; the PostgreSQL run
        // relies on this after a failed SQLite run.
        bGood = Run("SQLite", sqlite, folder / "signing.key", *options) && bGood;
    }
    if (options->strPostgres) {
        // A schema of its own, so a run leaves nothing behind in a shared database.
        const std::string strSchema = "bench_" + server::Crypto::Hex(server::Crypto::RandomBytes(4));
        pqxx::connection admin(*options->strPostgres);
        // A nontransaction takes effect at once, so the schema exists before the storage connects
        // on its own connections.
        pqxx::nontransaction(admin).exec0("CREATE SCHEMA " + strSchema);
        {
            // The search_path option makes unqualified table names resolve to the new schema on
            // connections opened with this string.
            server::PostgresStorage postgres(
                *options->strPostgres + " options='-c search_path=" + strSchema + "'", 8);
            bGood = Run("PostgreSQL", postgres, folder / "signing.key", *options) && bGood;
        }
        // Runs after the block above has destroyed the storage; CASCADE takes the tables along
        // with the schema.
        pqxx::nontransaction(admin).exec0("DROP SCHEMA " + strSchema + " CASCADE");
    } else {
        std::printf("PostgreSQL skipped: give --postgres CONNINFO or run under scripts/with-postgres\n");
    }
    std::filesystem::remove_all(folder);
    return bGood ? 0 : 1;
}
