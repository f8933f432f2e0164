/*
 * Delivers queued reports to the collector in batches, as one endless coroutine. Each pass of Run
 * sends at most one batch of events and one of crash reports, and SendBatch tells it the outcome
 * through _bSent and _bFailed. Passes follow one another at once while something goes out; a
 * failure waits for the retry time, and an empty queue waits for the next push. The queue is held
 * by reference and must outlive the sender.
 */
#include "services/AnalyticsSender.h"

#include "engine/net/WebRequest.h"
#include "frame/Debug.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
/// How long an idle sender sleeps before it looks for new reports again (they also wake it).
constexpr float IDLE_SECONDS = 5.0f;

const char* ListName(AnalyticsQueue::E_Kind eKind_) {
    return eKind_ == AnalyticsQueue::E_Kind::CRASH ? "reports" : "events";
}
} // namespace

AnalyticsSender::AnalyticsSender(AnalyticsQueue& queue_, Options options_)
    : _queue(queue_), _options(std::move(options_)) {
    // A configured size of 0 or less would send nothing useful, so it becomes 1.
    _options.nBatchSize = std::clamp(_options.nBatchSize, 1, MAX_BATCH_SIZE);
    _nRetrySeconds = _options.nFirstRetrySeconds;
}

std::string AnalyticsSender::BatchBody(AnalyticsQueue::E_Kind eKind_,
                                       const std::vector<AnalyticsQueue::Entry>& listEntry_) {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsQueue::Entry& entry : listEntry_) {
        nlohmann::json report = nlohmann::json::parse(entry.strBody, nullptr, false);
        if (!report.is_object()) {
            continue; // cannot happen for what the game wrote; never send a broken batch for it
        }
        // The number travels inside the report, so a batch sent again carries the same numbers as
        // before.
        report["seq"] = entry.nSeq;
        list.push_back(std::move(report));
    }
    return nlohmann::json{{ListName(eKind_), std::move(list)}}.dump(-1, ' ', false,
                                                                    nlohmann::json::error_handler_t::replace);
}

eng::Routine AnalyticsSender::Run() {
    for (;;) {
        if (_options.strAddress.empty()) {
            co_await eng::WaitForSecondsRealtime{IDLE_SECONDS};
            continue;
        }
        // Read before the batches are peeked: a report pushed while they are being sent changes
        // the count, and the wait at the end of the pass returns at once.
        const std::int64_t nPushes = _queue.pushes();
        _bSent = false;
        _bFailed = false;
        co_await SendBatch(AnalyticsQueue::E_Kind::EVENT);
        // After a failed event batch the crash batch is not tried; both go to the same address.
        if (!_bFailed) {
            co_await SendBatch(AnalyticsQueue::E_Kind::CRASH);
        }
        if (_bFailed) {
            co_await eng::WaitForSecondsRealtime{_nRetrySeconds};
            // The wait doubles up to the limit: from 5 with a limit of 60 it runs 5, 10, 20, 40,
            // 60. A pass with no failure sets it back.
            _nRetrySeconds = std::min(_nRetrySeconds * 2.0f, _options.nMaxRetrySeconds);
            continue;
        }
        _nRetrySeconds = _options.nFirstRetrySeconds;
        _nFailures = 0;
        // Only a pass that found both kinds empty waits here; after a delivery the loop looks for
        // more straight away.
        if (!_bSent) {
            const AnalyticsQueue* queue = &_queue;
            co_await eng::WaitUntil{[queue, nPushes] { return queue->pushes() != nPushes; }};
        }
    }
}

eng::Routine AnalyticsSender::SendBatch(AnalyticsQueue::E_Kind eKind_) {
    // A copy of the rows, which stay in the queue during the request. Reports pushed meanwhile get
    // higher numbers, so removing up to the last one here leaves them alone.
    const std::vector<AnalyticsQueue::Entry> listEntry = _queue.Peek(eKind_, _options.nBatchSize);
    if (listEntry.empty()) {
        co_return;
    }
    const std::string strUrl =
        _options.strAddress + (eKind_ == AnalyticsQueue::E_Kind::CRASH ? CRASH_PATH : EVENTS_PATH);
    auto operation = eng::WebRequest::Send(
        strUrl, {"POST", BatchBody(eKind_, listEntry), "application/json", {}}, _options.request);
    co_await operation;
    const long nStatus = operation->responseCode;
    if (operation->Succeeded() && nStatus == 200) {
        _queue.Remove(eKind_, listEntry.back().nSeq);
        _bSent = true;
        co_return;
    }
    // 408 and 429 are passing conditions, so they are retried like a 503 or a missing answer,
    // while a 400 or 404 drops the batch.
    if (nStatus >= 400 && nStatus < 500 && nStatus != 408 && nStatus != 429) {
        // The collector refuses this batch for good: keeping it would hold back every later report.
        Debug::LogWarning("the collector refused " + std::to_string(listEntry.size()) + " " +
                          ListName(eKind_) + " (HTTP " + std::to_string(nStatus) + "); they are dropped");
        _queue.Remove(eKind_, listEntry.back().nSeq);
        // A dropped batch counts as progress, so Run goes on to the next one without waiting.
        _bSent = true;
        co_return;
    }
    // Nothing is removed on this path, so the next pass peeks at the same reports again.
    OnFailure(operation->error.empty() ? "HTTP status " + std::to_string(nStatus) : operation->error);
}

void AnalyticsSender::OnFailure(const std::string& strWhy_) {
    _bFailed = true;
    ++_nFailures;
    Debug::Log("analytics: the collector cannot be reached (" + strWhy_ + "); next try in " +
               std::to_string(_nRetrySeconds) + " s");
}
