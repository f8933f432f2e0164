/*
 * Turns events and logged error lines into JSON reports and puts them in the queue, from which the
 * sender's coroutine delivers them. Start opens the queue, then runs the sender, then takes the
 * crash sink; Stop undoes this with the sink first and the queue last. The user id and the
 * breadcrumbs are shared between threads under _mutex, while the queue has a lock of its own.
 */
#include "services/AnalyticsLog.h"

#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"

#include <chrono>

AnalyticsLog::~AnalyticsLog() {
    Debug::SetCrashReportSink({});
}

void AnalyticsLog::Start(const std::filesystem::path& folder_, int nMaxReports_,
                         AnalyticsSender::Options options_) {
    // Ends an earlier run first, since its coroutine still works on the old sender and the queue
    // is about to be opened again.
    Stop();
    // When the queue does not open, no sender runs and the crash sink stays off.
    if (!_queue.Open(folder_, nMaxReports_)) {
        return;
    }
    _sender = std::make_unique<AnalyticsSender>(_queue, std::move(options_));
    _routine = NexoSDK::Instance()->StartCoroutine(_sender->Run());
    Debug::SetCrashReportSink(
        [](const std::string& strLine_) { AnalyticsLog::Instance()->RecordCrash(strLine_); });
    Debug::Log("analytics: " + std::to_string(_queue.Count(AnalyticsQueue::E_Kind::EVENT)) + " events and " +
               std::to_string(_queue.Count(AnalyticsQueue::E_Kind::CRASH)) + " crash reports waiting");
}

void AnalyticsLog::Stop() {
    Debug::SetCrashReportSink({});
    // HasInstance keeps a late Stop from asking for a framework object that is no longer there.
    if (NexoSDK::HasInstance()) {
        NexoSDK::Instance()->StopRoutine(_routine);
    }
    _routine = {};
    // The coroutine is a member of the sender and uses its fields, so it is stopped before the
    // sender goes; the sender refers to the queue, so the queue closes after it.
    _sender.reset();
    _queue.Close();
}

AnalyticsSender::Options AnalyticsLog::OptionsFromSettings() {
    const GameSettings& settings = *GameSettings::Instance();
    AnalyticsSender::Options options;
    if (settings.Has("service.address")) {
        options.strAddress = settings.GetString("service.address");
        // The sender appends its own paths, so trailing slashes go: "host/api//" becomes
        // "host/api".
        while (!options.strAddress.empty() && options.strAddress.back() == '/') {
            options.strAddress.pop_back();
        }
    }
    options.nBatchSize = settings.GetPositiveInt("analytics.batchSize", options.nBatchSize);
    options.nMaxRetrySeconds = static_cast<float>(settings.GetPositiveInt("analytics.maxRetrySeconds", 60));
    const int nTimeout = settings.GetPositiveInt("analytics.timeoutSeconds", 15);
    options.request.timeout = std::chrono::seconds(nTimeout);
    options.request.connectTimeout = std::chrono::seconds(nTimeout);
    options.request.maxResponseBytes = 64 * 1024;
    return options;
}

void AnalyticsLog::SetUserId(const std::string& strId_) {
    std::lock_guard lock(_mutex);
    _strUserId = strId_;
}

std::string AnalyticsLog::userId() const {
    std::lock_guard lock(_mutex);
    return _strUserId;
}

void AnalyticsLog::LogEvent(const std::string& strName_, nlohmann::json params_) {
    // Params of another type are replaced by an empty object; the event itself is still queued.
    if (!params_.is_object()) {
        params_ = nlohmann::json::object();
    }
    const nlohmann::json event{{"name", strName_},
                               {"params", std::move(params_)},
                               {"user_id", userId()},
                               {"time", NowMilliseconds()}};
    _queue.Push(AnalyticsQueue::E_Kind::EVENT,
                event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsLog::RecordCrash(const std::string& strMessage_) {
    std::string strTrail;
    std::string strUser;
    {
        // The trail and the id are copied under one lock, which is released before the push writes
        // to the database. Calling userId() inside this block would lock the same mutex twice.
        std::lock_guard lock(_mutex);
        for (const std::string& line : _listBreadcrumb) {
            strTrail += line + "\n";
        }
        strUser = _strUserId;
    }
    const nlohmann::json report{
        {"message", strMessage_}, {"stack", strTrail}, {"time", NowMilliseconds()}, {"user_id", strUser}};
    _queue.Push(AnalyticsQueue::E_Kind::CRASH,
                report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsLog::AddBreadcrumb(const std::string& strLine_) {
    std::lock_guard lock(_mutex);
    _listBreadcrumb.push_back(strLine_);
    // The 51st line pushes out the first, so the newest 50 remain.
    if (_listBreadcrumb.size() > MAX_BREADCRUMB) {
        _listBreadcrumb.pop_front();
    }
}

std::int64_t AnalyticsLog::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
