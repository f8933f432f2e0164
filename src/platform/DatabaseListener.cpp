/*
 * Reads a server-sent event stream on a thread of its own and turns it into value or error
 * callbacks. Run repeats ListenOnce, whose received text goes through TakeEvents, which cuts it
 * into blocks, to TakeEvent, which reads one block. The mutex guards the stop flag and the pointer
 * to the live client, and is not held during callbacks. The destructor joins the thread, so a
 * callback must not destroy its own listener.
 */
#include "platform/DatabaseListener.h"

#include "engine/core/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace platform {

namespace {

constexpr const char* DATABASE_LISTENER_LOG = "platform.DatabaseListener";
// A quiet stream is opened again after this long, which also bounds how long a stop can be missed.
constexpr auto READ_TIME_LIMIT = std::chrono::seconds(10);
constexpr auto CONNECT_TIME_LIMIT = std::chrono::seconds(5);

// The value of a "field: value" line, without the spaces after the colon.
std::string FieldValue(const std::string& strLine_, std::size_t nNameLength_) {
    // The 1 skips the colon: for "event: put" with length 5 the search starts at 6 and returns
    // "put".
    const std::size_t start = strLine_.find_first_not_of(' ', nNameLength_ + 1);
    return start == std::string::npos ? std::string() : strLine_.substr(start);
}

// One event of the stream: its name and its data lines joined.
void TakeEvent(const std::string& strBlock_, const DatabaseListener::Callback& onEvent_) {
    std::istringstream lines(strBlock_);
    std::string line;
    std::string name;
    std::string data;
    while (std::getline(lines, line)) {
        if (line.rfind("event:", 0) == 0) {
            name = FieldValue(line, 5);
        } else if (line.rfind("data:", 0) == 0) {
            data += (data.empty() ? "" : "\n") + FieldValue(line, 4);
        }
    }
    if (name == "cancel" || name == "auth_revoked") {
        onEvent_({"the service ended the stream: " + name, {}});
        return;
    }
    if (name != "put") {
        return; // a keep-alive or an event this game does not read
    }
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in the error below. For {"path":"/","data":5} the callback gets "5".
    const nlohmann::json json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object() || !json.contains("data")) {
        onEvent_({"an event that is not a value", {}});
        return;
    }
    onEvent_({{}, json["data"].dump()});
}

} // namespace

struct DatabaseListener::Client {
    explicit Client(const std::string& strAddress_) : http(strAddress_) {}
    httplib::Client http;
};

DatabaseListener::DatabaseListener(std::string strAddress_, std::string strPath_, std::string strToken_,
                                   Callback onEvent_)
    : _strAddress(std::move(strAddress_)), _strPath(std::move(strPath_)), _strToken(std::move(strToken_)),
      _onEvent(std::move(onEvent_)) {
    // Started in the body, when all the members Run uses are constructed.
    _thread = std::thread([this] { Run(); });
}

DatabaseListener::~DatabaseListener() {
    {
        // The client is a local of ListenOnce; holding the lock keeps it from going away during
        // stop().
        const std::lock_guard lock(_mutex);
        _bStopping = true;
        if (_client != nullptr) {
            _client->http.stop();
        }
    }
    _wake.notify_all();
    _thread.join();
}

void DatabaseListener::Run() {
    for (;;) {
        const bool bConnected = ListenOnce();
        std::unique_lock lock(_mutex);
        if (_bStopping) {
            return;
        }
        if (!bConnected) {
            // The wait releases the lock, and the predicate lets a stop end it early but not a
            // spurious wake-up.
            _wake.wait_for(lock, std::chrono::seconds(RETRY_SECONDS), [this] { return _bStopping; });
            if (_bStopping) {
                return;
            }
        }
    }
}

bool DatabaseListener::ListenOnce() {
    Client client(_strAddress);
    client.http.set_connection_timeout(CONNECT_TIME_LIMIT);
    client.http.set_read_timeout(READ_TIME_LIMIT);
    {
        const std::lock_guard lock(_mutex);
        // A stop that came before the client was published had nothing to close, so it is caught
        // here.
        if (_bStopping) {
            return true;
        }
        _client = &client;
    }
    const httplib::Headers headers{{"Authorization", "Bearer " + _strToken}, {"Accept", "text/event-stream"}};
    int nStatus = 0;
    bool bOpened = false;
    std::string buffer;
    const httplib::Result result = client.http.Get(
        _strPath.c_str(), headers,
        [&nStatus](const httplib::Response& response_) {
            nStatus = response_.status;
            return response_.status == 200;
        },
        [&](const char* data_, std::size_t length_) {
            bOpened = true;
            buffer.append(data_, length_);
            // Removing carriage returns makes a blank line "\n\n" whichever line ending is sent,
            // even if a pair is split between chunks.
            buffer.erase(std::remove(buffer.begin(), buffer.end(), '\r'), buffer.end());
            TakeEvents(buffer, _onEvent);
            const std::lock_guard lock(_mutex);
            // Returning false makes the client abandon the request.
            return !_bStopping;
        });
    {
        const std::lock_guard lock(_mutex);
        // Cleared under the lock before the local client is destroyed, so the destructor cannot
        // reach a dead one.
        _client = nullptr;
        if (_bStopping) {
            return true;
        }
    }
    if (nStatus == 200 || bOpened) {
        return true; // an open stream that ended or went quiet: opened again at once
    }
    // Status 0 means that no response arrived, so the client's own error is reported instead.
    const std::string reason =
        nStatus != 0 ? "the service answered " + std::to_string(nStatus)
                     : "the service cannot be reached (" + httplib::to_string(result.error()) + ")";
    eng::Log::Warning(DATABASE_LISTENER_LOG, reason);
    _onEvent({reason, {}});
    return false;
}

void DatabaseListener::TakeEvents(std::string& strBuffer_, const Callback& onEvent_) {
    // For one full block followed by "event: pu", the block is handled and "event: pu" waits for
    // the next chunk.
    for (std::size_t end = strBuffer_.find("\n\n"); end != std::string::npos; end = strBuffer_.find("\n\n")) {
        TakeEvent(strBuffer_.substr(0, end), onEvent_);
        strBuffer_.erase(0, end + 2);
    }
}

} // namespace platform
