#pragma once

#include "engine/net/WebRequestOptions.h"
#include "engine/routine/Routine.h"
#include "services/AnalyticsQueue.h"

#include <string>
#include <vector>

/// Delivers the queued reports to the collector in batches, oldest first, events before crash lines. A
/// batch leaves the queue only once the collector has accepted it; while it cannot be reached (no
/// answer, a time-out, a server error) the sender waits, twice as long after each failure up to a limit,
/// and tries the same batch again. With no collector address everything stays queued. The requests run
/// on the engine's request worker; the routine only waits for them.
class AnalyticsSender {
public:
    struct Options {
        /// The collector's base address ("http://host:port"); empty keeps every report queued.
        std::string strAddress;
        int nBatchSize = 100;
        float nFirstRetrySeconds = 1.0f;
        float nMaxRetrySeconds = 60.0f;
        eng::WebRequestOptions request;
    };
    static constexpr const char* EVENTS_PATH = "/analytics/events";
    static constexpr const char* CRASH_PATH = "/crash/reports";
    /// The collector's limit of reports in one batch.
    static constexpr int MAX_BATCH_SIZE = 500;

    AnalyticsSender(AnalyticsQueue& queue_, Options options_);

    /// The sending loop (never ends by itself); the sender must outlive it.
    eng::Routine Run();

    /// The request body of a batch: the stored reports with their sequence numbers.
    [[nodiscard]] static std::string BatchBody(AnalyticsQueue::E_Kind eKind_,
                                               const std::vector<AnalyticsQueue::Entry>& listEntry_);
    /// The wait before the next attempt after a failure.
    [[nodiscard]] float retrySeconds() const { return _nRetrySeconds; }
    /// Failed attempts in a row.
    [[nodiscard]] int failures() const { return _nFailures; }

private:
    /// Sends the oldest batch of a kind; sets `_bSent` or `_bFailed`.
    eng::Routine SendBatch(AnalyticsQueue::E_Kind eKind_);
    void OnFailure(const std::string& strWhy_);

    AnalyticsQueue& _queue;
    Options _options;
    float _nRetrySeconds = 1.0f;
    int _nFailures = 0;
    bool _bSent = false;
    bool _bFailed = false;
};
