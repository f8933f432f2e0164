/*
 * Serves HTTP transfers and posted jobs on one thread around a libcurl multi handle. Post queues a
 * job and wakes the thread; Run takes a job, lets curl work, completes ended transfers and waits.
 * The mutex guards the queue and the stop flag, while the transfer map needs no lock because only
 * the worker thread uses it. Shutdown joins the thread before it abandons the jobs still queued.
 */
#include "engine/net/RequestWorker.h"

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <map>
#include <optional>

namespace eng {

namespace {

constexpr const char* kRequestWorkerModule = "eng.RequestWorker";
// Only bounds an idle wait: socket activity, curl's own timers or a wake-up end the poll sooner.
constexpr int kIdlePollMilliseconds = 1000;

// libcurl's process-wide state: set up once (the first worker is made on the main thread), released at
// exit after every worker.
class CurlGlobal {
public:
    static void Ensure() { static CurlGlobal global; }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

private:
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

} // namespace

// Members are destroyed in reverse order, so the transfers go before the multi handle.
struct RequestWorker::Curl {
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::map<CURL*, std::unique_ptr<HttpTransfer>> transfers;
};

RequestWorker::RequestWorker() {
    // Runs inside this constructor, so the static CurlGlobal is complete before a static worker is
    // and is therefore destroyed after it.
    CurlGlobal::Ensure();
    _curl = std::make_unique<Curl>();
    if (!_curl->multi) {
        Log::Error(kRequestWorkerModule, "cannot create the libcurl multi handle; requests will fail");
        // Makes Post abandon each job at once, as no thread will run it.
        _stopping = true;
        return;
    }
    // Started last, because Run uses `_curl` straight away.
    _thread = std::thread([this] { Run(); });
}

RequestWorker::~RequestWorker() {
    Shutdown();
}

RequestWorker& RequestWorker::Default() {
    static RequestWorker worker;
    return worker;
}

void RequestWorker::SubmitHttp(WebRequestOperationPtr operation, const WebRequestOptions& options) {
    // The options are captured by copy since the task runs later. Capturing `this` works because
    // Shutdown joins the thread before the worker is destroyed.
    Post([this, operation, options] { StartTransfer(operation, options); },
         [operation] { operation->Abandon(kAbandonedMessage); });
}

void RequestWorker::Post(std::function<void()> task, std::function<void()> abandon) {
    {
        std::lock_guard lock(_mutex);
        // Tested under the lock that Shutdown takes to set the flag, so a job is either queued in
        // time for Shutdown to find it or abandoned below.
        if (!_stopping) {
            _queue.push_back({std::move(task), std::move(abandon)});
            curl_multi_wakeup(_curl->multi.get()); // sticky: a wake-up before the poll ends that poll at once
            return;
        }
    }
    // Called without the lock, so the callback may itself use Post.
    abandon();
}

void RequestWorker::Shutdown() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        if (_curl->multi) {
            curl_multi_wakeup(_curl->multi.get());
        }
    }
    // Not joinable on a second Shutdown, such as the destructor's after an explicit call, or when
    // no thread was started. A job must not call Shutdown, as the thread would join itself.
    if (_thread.joinable()) {
        _thread.join();
    }
    // Jobs still queued are dropped here, on the thread that shuts down.
    std::deque<Job> left;
    {
        std::lock_guard lock(_mutex);
        left.swap(_queue);
    }
    for (Job& job : left) {
        job.abandon();
    }
}

void RequestWorker::Run() {
    for (;;) {
        // One job per turn, so transfers keep being served between file reads and a shutdown raised
        // during a job drops everything still queued.
        std::optional<Job> job;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                break;
            }
            if (!_queue.empty()) {
                job = std::move(_queue.front());
                _queue.pop_front();
            }
        }
        // The lock is released by now, so a task may post further jobs.
        if (job) {
            job->task();
        }
        int running = 0;
        curl_multi_perform(_curl->multi.get(), &running);
        CollectFinishedTransfers();
        // After a job the poll does not wait, so the next one is taken at once; the first turn
        // that finds the queue empty waits up to 1000 ms.
        curl_multi_poll(_curl->multi.get(), nullptr, 0, job ? 0 : kIdlePollMilliseconds, nullptr);
    }
    AbandonTransfers(); // the queue is dropped by Shutdown after the join
}

void RequestWorker::StartTransfer(WebRequestOperationPtr operation, const WebRequestOptions& options) {
    auto transfer = std::make_unique<HttpTransfer>(std::move(operation), options);
    CURL* easy = transfer->Handle();
    if (easy == nullptr || curl_multi_add_handle(_curl->multi.get(), easy) != CURLM_OK) {
        // A refused transfer does not enter the map, so its operation has to be finished here.
        transfer->Fail("libcurl refused the request");
        return;
    }
    _curl->transfers.emplace(easy, std::move(transfer));
}

void RequestWorker::CollectFinishedTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_curl->multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result; // message is invalid after remove_handle
        // The handle must leave the multi handle before the erase below destroys the transfer and
        // cleans the handle up.
        curl_multi_remove_handle(_curl->multi.get(), easy);
        const auto found = _curl->transfers.find(easy);
        if (found != _curl->transfers.end()) {
            found->second->Complete(result);
            _curl->transfers.erase(found);
        }
    }
}

void RequestWorker::AbandonTransfers() {
    for (auto& [easy, transfer] : _curl->transfers) {
        // Detached first, since clear() below frees the easy handles.
        curl_multi_remove_handle(_curl->multi.get(), easy);
        transfer->Abandon(kAbandonedMessage);
    }
    _curl->transfers.clear();
}

} // namespace eng
