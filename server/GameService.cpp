#include "server/GameService.h"

#include "server/CollectorBatch.h"
#include "server/HttpReply.h"
#include "server/Storage.h"

#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace server {

namespace {

// When the request being handled on this thread began; the log line measures from here.
thread_local std::chrono::steady_clock::time_point t_requestStart;

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

GameService::GameService(Storage& storage_, TokenSigner signer_, Options options_)
    : _storage(storage_), _signer(std::move(signer_)), _options(std::move(options_)),
      _hub(_options.nThreads > STREAM_FREE_THREADS ? _options.nThreads - STREAM_FREE_THREADS : 1),
      _context{_storage, _signer, _hub, _options.nowMs ? _options.nowMs : SystemNowMs, {}}, _oauth(_context),
      _database(_context, _options.heartbeat), _collector(_context) {
    const bool bStorageReports = _storage.WatchRecords([this](const std::string& strUserId_) {
        _hub.Publish(strUserId_, DatabaseRoutes::StreamMessage(_storage.ReadRecord(strUserId_)));
    });
    _context.onRecordWritten = [this, bStorageReports](const std::string& strUserId_,
                                                       const std::string& strJson_) {
        if (!bStorageReports) {
            _hub.Publish(strUserId_, DatabaseRoutes::StreamMessage(strJson_));
        }
    };
    const std::size_t nThreads = _options.nThreads;
    _http.new_task_queue = [nThreads] { return new httplib::ThreadPool(nThreads); };
    // The collector's batches are the largest bodies; each route checks its own, smaller limit.
    _http.set_payload_max_length(CollectorBatch::MAX_BODY_BYTES);
    // Small answers go out at once instead of waiting for the client's delayed acknowledgement.
    _http.set_tcp_nodelay(true);
    // A client keeps its connection for many requests: closing after the library's default of 5 made the
    // server the closer of thousands of connections a second, and a new one now and then met an old one's
    // TIME_WAIT and stalled a second (seen under load on loopback).
    _http.set_keep_alive_max_count(100);
    _http.set_keep_alive_timeout(_options.keepAlive.count());
    InstallCommon();
    _oauth.Install(_http);
    _database.Install(_http);
    _collector.Install(_http);
}

GameService::~GameService() {
    _storage.StopWatchingRecords();
    Stop();
    if (_serving.joinable()) {
        _serving.join();
    }
}

void GameService::InstallCommon() {
    _http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _http.set_logger(
        [this](const httplib::Request& req_, const httplib::Response& res_) { LogRequest(req_, res_); });
    _http.set_error_handler([](const httplib::Request&, httplib::Response& res_) {
        if (res_.body.empty()) {
            HttpReply::Error(res_, res_.status,
                             res_.status == 404   ? "not found"
                             : res_.status == 413 ? "the body is too large"
                                                  : "bad request");
        }
    });
    _http.set_exception_handler(
        [this](const httplib::Request& req_, httplib::Response& res_, std::exception_ptr error_) {
            std::string strWhy = "unknown";
            try {
                std::rethrow_exception(error_);
            } catch (const std::exception& e) {
                strWhy = e.what();
            } catch (...) {
            }
            WriteLog(UtcNow() + " error in " + req_.method + " " + req_.path + ": " + strWhy);
            HttpReply::Error(res_, 500, "internal error");
        });
    _http.Get("/health", [](const httplib::Request&, httplib::Response& res_) {
        HttpReply::Json(res_, 200, {{"ok", true}});
    });
}

void GameService::LogRequest(const httplib::Request& req_, const httplib::Response& res_) {
    const double fMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_requestStart).count();
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f ms", fMs);
    // The path only: query values (codes, states) stay out of the log.
    WriteLog(UtcNow() + " " + req_.method + " " + req_.path + " " + std::to_string(res_.status) + " " +
             milliseconds);
}

void GameService::WriteLog(const std::string& strLine_) {
    if (_options.pLog == nullptr) {
        return;
    }
    // One write per line, so lines from several threads (and the program's own) never interleave.
    const std::string strText = strLine_ + "\n";
    std::lock_guard lock(_logMutex);
    _options.pLog->write(strText.data(), static_cast<std::streamsize>(strText.size()));
    _options.pLog->flush();
}

void GameService::Bind() {
    if (_options.nPort == 0) {
        _nPort = _http.bind_to_any_port(_options.strBind);
    } else if (_http.bind_to_port(_options.strBind, _options.nPort)) {
        _nPort = _options.nPort;
    }
    if (_nPort <= 0) {
        throw std::runtime_error("cannot listen on " + _options.strBind + ":" +
                                 std::to_string(_options.nPort));
    }
}

void GameService::Serve() {
    _http.listen_after_bind();
}

void GameService::Start() {
    Bind();
    _serving = std::thread([this] { Serve(); });
    while (!_http.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameService::Stop() {
    _hub.Close();
    _http.stop();
}

std::int64_t GameService::SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace server
