#pragma once

#include <filesystem>

namespace tools {

/// Lays out a content-server folder from an application package: the package's bundles and manifest
/// texts, plain, in "<out>/AssetBundles/<version>/JsonData/Android/", and the game's remote
/// configuration "<out>/remote_config.json", ready for any static web server.
class BundlePublisher {
public:
    static constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";

    /// Where the package keeps its bundle set.
    [[nodiscard]] static std::filesystem::path PackageSetFolder(const std::filesystem::path& package);
    /// Where the server folder keeps the set of this version.
    [[nodiscard]] static std::filesystem::path ServerSetFolder(const std::filesystem::path& out);
    /// Copies every bundle the package's set lists, with its manifest text; false (logged with the file)
    /// when the package lacks one or a copy fails.
    [[nodiscard]] static bool Publish(const std::filesystem::path& package, const std::filesystem::path& out);
    /// Writes the remote configuration naming `versionCode` as the newest released build; false (logged)
    /// when it cannot be written.
    [[nodiscard]] static bool WriteRemoteConfig(const std::filesystem::path& out, int versionCode);
};

} // namespace tools
