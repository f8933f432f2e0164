#pragma once

#include "engine/net/WebRequestOptions.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace eng {
class PlatformPaths;
class PreferenceStore;
} // namespace eng
class GameSettings;

/// What content delivery needs from the application: its folders, the preference store (for the
/// "appVersion" of the last copy from the package), the content server and the cipher password.
struct ContentEnvironment {
    /// Folder of the package's streaming assets, below the application package folder.
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets";
    /// The password the working copies are enciphered with unless the settings name another.
    static constexpr const char* DEFAULT_CIPHER_PASSWORD = "wqyd73#%";

    /// The persistent data folder; the working copies go to its "JsonData".
    std::filesystem::path persistentDataPath;
    /// The package's streaming-assets folder; the set lies in its "jsondata".
    std::filesystem::path streamingAssetsPath;
    /// The store of global preferences, asked each time it is needed (the store may be reopened when the
    /// data folder changes, so no pointer to it is kept); null when there is none.
    std::function<eng::PreferenceStore*()> preferences;
    /// Base address of the content server, ending with "/"; only http(s) addresses are asked.
    std::string strServerBaseUrl;
    /// Password of the working-copy cipher.
    std::string strCipherPassword = DEFAULT_CIPHER_PASSWORD;
    /// Limits of each request to the content server.
    eng::WebRequestOptions requestOptions;
    /// Longest time the update at boot may spend asking the content server; then the boot goes on with
    /// what the package holds.
    std::chrono::seconds updateTimeLimit{15};

    /// The environment of this run: folders from the platform, server, password and limits from the
    /// settings ("content.serverUrl", "content.cipherPassword", "content.updateTimeLimitSeconds",
    /// "net.connectTimeoutSeconds", "net.requestTimeoutSeconds", "net.lowSpeedBytesPerSecond",
    /// "net.lowSpeedSeconds", "net.maxResponseBytes"; a limit that is not a positive integer is refused,
    /// logged, and the default kept).
    [[nodiscard]] static ContentEnvironment FromSettings(const GameSettings& settings_,
                                                         const eng::PlatformPaths& paths_,
                                                         std::function<eng::PreferenceStore*()> preferences_);
};
