#pragma once

#include <filesystem>

namespace tools {

/// Lays out a content-server folder from an application package: the package's bundles and manifest
/// texts, plain, in "<out>/AssetBundles/<version>/JsonData/Android/", ready for any static web server.
class BundlePublisher {
public:
    /// Where the package keeps its bundle set.
    [[nodiscard]] static std::filesystem::path PackageSetFolder(const std::filesystem::path& package);
    /// Where the server folder keeps the set of this version.
    [[nodiscard]] static std::filesystem::path ServerSetFolder(const std::filesystem::path& out);
    /// Copies every bundle the package's set lists, with its manifest text; false (logged with the file)
    /// when the package lacks one or a copy fails.
    [[nodiscard]] static bool Publish(const std::filesystem::path& package, const std::filesystem::path& out);
};

} // namespace tools
