#pragma once

#include "server/CollectorRoutes.h"
#include "server/DatabaseRoutes.h"
#include "server/HttpServer.h"
#include "server/OAuthRoutes.h"
#include "server/ServiceContext.h"
#include "server/StreamHub.h"
#include "server/TokenSigner.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class Storage;

/// The game service over HTTP: sign-in, the players' records and their streams, the collector. It keeps
/// no state of its own between requests beyond open streams, so several processes can share one database.
class GameService {
public:
    struct Options {
        std::string strBind = "127.0.0.1";
        /// 0 picks a free port (see port()).
        int nPort = 8765;
        /// Request threads; each open stream holds one, and STREAM_FREE_THREADS are kept from streams.
        std::size_t nThreads = 64;
        /// How long an idle connection waits for the client's next request; a stop waits for it too.
        std::chrono::seconds keepAlive{5};
        std::chrono::milliseconds heartbeat{15000};
        /// Unix time in milliseconds; the system clock when empty.
        std::function<std::int64_t()> nowMs;
        /// Where the one line per request goes; none when null.
        std::ostream* pLog = nullptr;
    };

    GameService(Storage& storage_, TokenSigner signer_, Options options_);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    /// Takes the address and port; throws when it cannot.
    void Bind();
    /// Serves until Stop (Bind first).
    void Serve();
    /// Bind, then serve on a thread of its own (tests, benchmarks).
    void Start();
    /// Ends open streams and stops serving; safe from any thread, more than once.
    void Stop();
    [[nodiscard]] int port() const { return _nPort; }

    [[nodiscard]] static std::int64_t SystemNowMs();

    static constexpr std::size_t STREAM_FREE_THREADS = 8;

private:
    void InstallCommon();
    void LogRequest(const httplib::Request& req_, const httplib::Response& res_);
    void WriteLog(const std::string& strLine_);

    Storage& _storage;
    TokenSigner _signer;
    Options _options;
    StreamHub _hub;
    ServiceContext _context;
    OAuthRoutes _oauth;
    DatabaseRoutes _database;
    CollectorRoutes _collector;
    HttpServer _http;
    std::mutex _logMutex;
    int _nPort = 0;
    std::thread _serving;
};

} // namespace server
