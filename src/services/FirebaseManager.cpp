/*
 * Passes ids, breadcrumbs and events on to the analytics log, and runs the update check as a chain
 * of steps. A saved build number decides whether to fetch at all; the fetched values are activated
 * first, then compared on the main thread. A result that is not newer, or a declined offer, saves
 * this build's number and so ends the check for it.
 */
#include "services/FirebaseManager.h"

#include "data/PlayerPrefsManager.h"
#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "platform/ShellProvider.h"
#include "services/AnalyticsLog.h"
#include "services/RemoteConfig.h"
#include "services/ServiceScreens.h"

void FirebaseManager::Initialize(Action onComplete_) {
    FetchRemoteConfig();
    // The sandbox services have no dependencies to check or fix: the check ends at once.
    if (onComplete_) {
        // Posted without waiting for the fetch started above, so the callback cannot count on the
        // remote values being there.
        MainThread::AddThread(std::move(onComplete_));
    }
}

void FirebaseManager::SetUserId(const std::string& strID_) {
    AnalyticsLog::Instance()->SetUserId(strID_);
}

void FirebaseManager::CrashlyticsLog(const std::string& strMessage_) {
    AnalyticsLog::Instance()->AddBreadcrumb(strMessage_);
}

void FirebaseManager::AnalyticsLogEvent(const std::string& strName_) {
    AnalyticsLog::Instance()->LogEvent(strName_, nlohmann::json::object());
}

void FirebaseManager::AnalyticsLogEvent(const std::string& strName_, const std::string& strParameterName_,
                                        const std::string& strParameterValue_) {
    AnalyticsLog::Instance()->LogEvent(strName_, {{strParameterName_, strParameterValue_}});
}

void FirebaseManager::AnalyticsLogEvent(const std::string& strName_, const std::string& strParameterName_,
                                        int nParameterValue_) {
    AnalyticsLog::Instance()->LogEvent(strName_, {{strParameterName_, nParameterValue_}});
}

void FirebaseManager::FetchRemoteConfig() {
    // The mark is a build number rather than a flag: a mark of 41 stops build 41 but lets build 42
    // check again.
    if (PlayerPrefsManager::GetInt(PlayerPrefsManager::MARKET_UPDATE, 0) == GameConfig::BUNDLE_VERSION_CODE) {
        return;
    }
    CheckMarketUpdate();
}

void FirebaseManager::CheckMarketUpdate() {
    RemoteConfig* config = RemoteConfig::Instance();
    // With this build's own number as the default, a configuration that lacks the key compares as
    // equal and offers nothing.
    config->SetDefaults({{VERSION_CODE, GameConfig::BUNDLE_VERSION_CODE}});
    config->Fetch(eng::Platform::persistentDataPath(), [](bool) {
        RemoteConfig::Instance()->ActivateFetched();
        MainThread::AddThread([] { OnFetchRemoteConfig(); });
    });
}

void FirebaseManager::OnFetchRemoteConfig() {
    const std::int64_t nVersion = RemoteConfig::Instance()->GetLong(VERSION_CODE);
    if (nVersion <= GameConfig::BUNDLE_VERSION_CODE) {
        DontMarketUpdate();
        return;
    }
    Debug::Log("remote config: build " + std::to_string(nVersion) + " is out; offering the update");
    // Opening the store page leaves the mark unwritten, so a player who goes there but does not
    // update is asked again at a later check.
    ServiceScreens::Instance()->AskQuestion(
        UPDATE_OFFER_TEXT, DontMarketUpdate,
        [] {
            const std::string strAddress =
                "market://details?id=" + GameSettings::Instance()->GetString("app.packageId");
            (void)platform::ShellProvider::Current().OpenURL(strAddress);
        },
        DontMarketUpdate);
}

void FirebaseManager::DontMarketUpdate() {
    PlayerPrefsManager::SetInt(PlayerPrefsManager::MARKET_UPDATE, GameConfig::BUNDLE_VERSION_CODE);
}
