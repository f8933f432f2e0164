/*
 * Runs a small HTTP server on its own thread until one sign-in redirect is taken or Close is
 * called. Listen binds the port before it returns, so RedirectUri is valid once it succeeds. The
 * request handler and Close both end in Settle, where the first outcome wins.
 */
#include "platform/LoopbackRedirect.h"

#include "engine/core/Log.h"

#include <httplib.h>

#include <chrono>

namespace platform {

namespace {

constexpr const char* LOOPBACK_LOG = "platform.LoopbackRedirect";
constexpr const char* DONE_PAGE = "<!doctype html><meta charset=\"utf-8\"><title>Glintra</title>"
                                  "<p>You can close this window and go back to the game.</p>";

} // namespace

struct LoopbackRedirect::Server {
    httplib::Server http;
};

LoopbackRedirect::LoopbackRedirect() : _server(std::make_unique<Server>()) {}

// A std::thread destroyed while joinable ends the program, so it is joined here first.
LoopbackRedirect::~LoopbackRedirect() {
    Close();
}

bool LoopbackRedirect::Listen(const std::string& strState_) {
    // Written before the thread starts, so the handler can read it without the lock.
    _strState = strState_;
    _server->http.Get("/callback", [this](const httplib::Request& request_, httplib::Response& response_) {
        if (IsDone()) {
            response_.status = 410;
            return;
        }
        const std::string state = request_.get_param_value("state");
        if (state != _strState) {
            response_.status = 400;
            Settle({}, "the redirect's state is not this sign-in's");
            return;
        }
        const std::string code = request_.get_param_value("code");
        const std::string error = request_.get_param_value("error");
        // An error beats a code: with error=access_denied the code stays empty, and with neither
        // parameter the error reads "no code".
        Settle(error.empty() ? code : std::string(), error.empty() && code.empty() ? "no code" : error);
        response_.set_content(DONE_PAGE, "text/html; charset=utf-8");
    });
    // One answer per connection: a browser's kept-alive connection would hold Close for seconds.
    _server->http.set_keep_alive_max_count(1);
    _nPort = _server->http.bind_to_any_port("127.0.0.1");
    if (_nPort <= 0) {
        eng::Log::Error(LOOPBACK_LOG, "no loopback port to listen on");
        return false;
    }
    _thread = std::thread([this] { (void)_server->http.listen_after_bind(); });
    // A stop before the loop runs would be missed and Close would wait for ever.
    for (int i = 0; i < 1000 && !_server->http.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string LoopbackRedirect::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(_nPort) + "/callback";
}

void LoopbackRedirect::Close() {
    if (_thread.joinable()) {
        _server->http.stop();
        _thread.join();
    }
    if (!IsDone()) {
        Settle({}, "closed");
    }
}

void LoopbackRedirect::Settle(std::string strCode_, std::string strError_) {
    // The check and both writes share the lock, so a callback racing Close cannot mix two results;
    // Finish comes last because readers wait for it.
    const std::lock_guard lock(_mutex);
    if (IsDone()) {
        return;
    }
    _strCode = std::move(strCode_);
    _strError = std::move(strError_);
    Finish();
}

std::string LoopbackRedirect::Code() const {
    const std::lock_guard lock(_mutex);
    return _strCode;
}

std::string LoopbackRedirect::Error() const {
    const std::lock_guard lock(_mutex);
    return _strError;
}

} // namespace platform
