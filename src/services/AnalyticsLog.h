#pragma once

#include "engine/routine/Routine.h"
#include "frame/Singleton.h"
#include "services/AnalyticsQueue.h"
#include "services/AnalyticsSender.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

/// The reporting services' own side: the player's id for both, analytics events and crash reports
/// written to the queue in the player's folder, and the sender that delivers them from the framework
/// object. Before Start (or after Stop) reports are dropped with no error. Events come from the main
/// thread; crash lines from any thread.
class AnalyticsLog : public Singleton<AnalyticsLog> {
public:
    /// Log lines kept for the next crash report.
    static constexpr std::size_t MAX_BREADCRUMB = 50;

    AnalyticsLog() = default;
    /// Takes the crash sink back, so an error logged while the process ends never reaches a queue gone.
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    /// Opens the queue in `folder_` and starts delivering with `options_`; the log's error lines become
    /// crash reports. A second Start restarts with the new folder and options.
    void Start(const std::filesystem::path& folder_, int nMaxReports_, AnalyticsSender::Options options_);
    /// Stops delivering and closes the queue (what is queued stays in the file); the log's error lines go
    /// back to its local file.
    void Stop();
    /// The sender's settings: the collector at `service.address`, batch size, time-out and retry limits.
    [[nodiscard]] static AnalyticsSender::Options OptionsFromSettings();

    void SetUserId(const std::string& strId_);
    [[nodiscard]] std::string userId() const;
    /// Queues an event; `params_` is an object of text or integer values.
    void LogEvent(const std::string& strName_, nlohmann::json params_);
    /// Queues a crash report with the lines kept so far as its trail.
    void RecordCrash(const std::string& strMessage_);
    /// Keeps a line for the next crash report.
    void AddBreadcrumb(const std::string& strLine_);

    [[nodiscard]] AnalyticsQueue& queue() { return _queue; }
    /// The running sender, or null.
    [[nodiscard]] const AnalyticsSender* sender() const { return _sender.get(); }

private:
    [[nodiscard]] static std::int64_t NowMilliseconds();

    AnalyticsQueue _queue;
    std::unique_ptr<AnalyticsSender> _sender;
    eng::RoutineHandle _routine;
    mutable std::mutex _mutex; // guards the id and the trail
    std::string _strUserId;
    std::deque<std::string> _listBreadcrumb;
};
