/*
 * Gathers folders, server address, password and request limits into one plain struct. Paths come
 * from the platform and the rest from the settings, with the struct's and WebRequestOptions' own
 * initial values as fallbacks. The preference getter is only stored here, not called.
 */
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
    // Later addresses are made by plain joining, so the slash is added once here. An empty address
    // stays empty instead of turning into "/".
    if (!environment.strServerBaseUrl.empty() && !environment.strServerBaseUrl.ends_with('/')) {
        environment.strServerBaseUrl += '/';
    }
    // Asking for the key first keeps the member's default password when the settings have none.
    if (settings_.Has("content.cipherPassword")) {
        environment.strCipherPassword = settings_.GetString("content.cipherPassword");
    }
    const eng::WebRequestOptions defaults;
    // Reads a limit in whole seconds; the fallback may have another unit and is cut to seconds, so
    // 1500 ms would become 1.
    const auto seconds = [&settings_](const char* key, auto fallback) {
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(fallback);
        return std::chrono::seconds(settings_.GetPositiveInt(key, static_cast<int>(whole.count())));
    };
    eng::WebRequestOptions& options = environment.requestOptions;
    options.connectTimeout = seconds("net.connectTimeoutSeconds", defaults.connectTimeout);
    options.timeout = seconds("net.requestTimeoutSeconds", defaults.timeout);
    options.lowSpeedTime = seconds("net.lowSpeedSeconds", defaults.lowSpeedTime);
    options.lowSpeedBytesPerSecond = settings_.GetPositiveInt(
        "net.lowSpeedBytesPerSecond", static_cast<int>(defaults.lowSpeedBytesPerSecond));
    // The largest answer also bounds the largest bundle a download may bring.
    options.maxResponseBytes = static_cast<std::uint64_t>(
        settings_.GetPositiveInt("net.maxResponseBytes", static_cast<int>(defaults.maxResponseBytes)));
    // The fallback is the member's own initial 15 seconds, read before the assignment replaces it.
    environment.updateTimeLimit = seconds("content.updateTimeLimitSeconds", environment.updateTimeLimit);
    return environment;
}
