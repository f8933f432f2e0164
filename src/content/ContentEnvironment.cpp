#include "content/ContentEnvironment.h"

#include "engine/platform/PlatformPaths.h"
#include "frame/GameSettings.h"

#include <chrono>

ContentEnvironment ContentEnvironment::FromSettings(const GameSettings& settings_,
                                                    const eng::PlatformPaths& paths_,
                                                    std::function<eng::PreferenceStore*()> preferences_) {
    ContentEnvironment environment;
    environment.persistentDataPath = paths_.PersistentDataPath();
    environment.streamingAssetsPath = paths_.PackagePath() / STREAMING_ASSETS_FOLDER;
    environment.preferences = std::move(preferences_);
    environment.strServerBaseUrl = settings_.GetString("content.serverUrl");
    if (!environment.strServerBaseUrl.empty() && !environment.strServerBaseUrl.ends_with('/')) {
        environment.strServerBaseUrl += '/';
    }
    if (settings_.Has("content.cipherPassword")) {
        environment.strCipherPassword = settings_.GetString("content.cipherPassword");
    }
    const eng::WebRequestOptions defaults;
    environment.requestOptions.connectTimeout = std::chrono::seconds(settings_.GetInt(
        "net.connectTimeoutSeconds",
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(defaults.connectTimeout).count())));
    environment.requestOptions.timeout = std::chrono::seconds(settings_.GetInt(
        "net.requestTimeoutSeconds",
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(defaults.timeout).count())));
    return environment;
}
