#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

/// A value-changed listener on one database node: the service's event stream ("put" events whose data
/// is the node's value), read on a thread of its own. Every value and every failure to reach the stream
/// is an event; after a failure it connects again after RETRY_SECONDS. Destroying it stops the stream.
class DatabaseListener {
public:
    /// One event: the node's raw JSON ("null" when it holds nothing), or a database error.
    struct ValueEvent {
        std::string strError;
        std::string strRawJson;
    };
    /// Runs on the listener's thread.
    using Callback = std::function<void(const ValueEvent&)>;

    static constexpr int RETRY_SECONDS = 2;

    /// Starts listening to `strPath_` of the service at `strAddress_` with the bearer token.
    DatabaseListener(std::string strAddress_, std::string strPath_, std::string strToken_, Callback onEvent_);
    ~DatabaseListener();
    DatabaseListener(const DatabaseListener&) = delete;
    DatabaseListener& operator=(const DatabaseListener&) = delete;

    /// The events of a stream's text, taking whole events out of `strBuffer_` (a partial one stays).
    static void TakeEvents(std::string& strBuffer_, const Callback& onEvent_);

private:
    struct Client;
    void Run();
    /// One connection, until it ends; false when it could not be made or was refused.
    bool ListenOnce();

    std::string _strAddress;
    std::string _strPath;
    std::string _strToken;
    Callback _onEvent;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _bStopping = false;   // guarded by _mutex
    Client* _client = nullptr; // the connection in use, guarded by _mutex
    std::thread _thread;
};

} // namespace platform
