#pragma once

#include <functional>
#include <string>

/// The game's calls to the reporting and remote-config services: their start-up check, the player's id
/// for both reporting services, the events the screens log, and the once-per-build offer of the store
/// page when the remote configuration names a newer build. Shared operations, no state of its own.
class FirebaseManager {
public:
    using Action = std::function<void()>;
    /// The remote-config key of the newest released build number.
    static constexpr const char* VERSION_CODE = "version_code";
    /// String-table text of the update offer.
    static constexpr int UPDATE_OFFER_TEXT = 6;

    /// Starts the update check, then the services' check; `onComplete_` (if any) is posted to the main
    /// thread when that check ends.
    static void Initialize(Action onComplete_);
    static void SetUserId(const std::string& strID_);
    /// Adds a line to the next crash report.
    static void CrashlyticsLog(const std::string& strMessage_);
    static void AnalyticsLogEvent(const std::string& strName_);
    static void AnalyticsLogEvent(const std::string& strName_, const std::string& strParameterName_,
                                  const std::string& strParameterValue_);
    static void AnalyticsLogEvent(const std::string& strName_, const std::string& strParameterName_,
                                  int nParameterValue_);

    /// Runs the update check unless it is finished for this build.
    static void FetchRemoteConfig();
    /// Sets the remote-config default and fetches.
    static void CheckMarketUpdate();
    /// Compares the fetched build number with this one and offers the update.
    static void OnFetchRemoteConfig();
    /// Marks the update check finished for this build.
    static void DontMarketUpdate();
};
