#pragma once

#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestOptions.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

/// The engine's one background thread for slow input: http(s) downloads (libcurl's multi interface, so
/// downloads run side by side and never block a file read queued after them) and short tasks such as
/// file reads. Jobs are handed over through a locked queue; results travel back in their operations.
/// The first worker must be made on the main thread (it initialises libcurl).
class RequestWorker {
public:
    /// The error of an operation dropped because the worker shut down.
    static constexpr const char* kAbandonedMessage = "request abandoned: the request worker shut down";

    /// Starts the thread.
    RequestWorker();
    /// Shuts down (see Shutdown).
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;

    /// The worker WebRequest uses unless given another; made on first use.
    [[nodiscard]] static RequestWorker& Default();

    /// Starts downloading `operation`'s http(s) address.
    void SubmitHttp(WebRequestOperationPtr operation, const WebRequestOptions& options);
    /// Runs `task` on the worker thread; if the worker shuts down first, `abandon` runs instead (on the
    /// thread that shuts it down, or at once when it already has).
    void Post(std::function<void()> task, std::function<void()> abandon);
    /// Ends the thread: downloads in progress and queued jobs are abandoned (their operations finish with
    /// an error), then the thread is joined. Later submissions are abandoned at once. Idempotent.
    void Shutdown();

private:
    struct Job {
        std::function<void()> task;
        std::function<void()> abandon;
    };
    // libcurl's multi handle and the transfers on it, kept out of this header.
    struct Curl;

    void Run();
    void StartTransfer(WebRequestOperationPtr operation, const WebRequestOptions& options);
    void CollectFinishedTransfers();
    void AbandonTransfers();

    std::mutex _mutex;
    std::deque<Job> _queue;      // guarded by _mutex
    bool _stopping = false;      // guarded by _mutex
    std::unique_ptr<Curl> _curl; // its transfers are touched by the worker thread only
    std::thread _thread;
};

} // namespace eng
