#pragma once

#include "tools/content/BundleSource.h"

#include "content/AssetBundleUtility.h"

#include <filesystem>
#include <vector>

namespace tools {

/// Writes a bundle set into a folder: every bundle (a deterministic zip archive named like the bundle),
/// its manifest text (name + ".manifest") and the set's manifest bundle "Android" holding the text asset
/// "assetbundlemanifest" with every bundle and its direct dependencies.
class BundleSetBuilder {
public:
    /// The manifest bundle of a set.
    static constexpr const char* kManifestBundle = AssetBundleUtility::PLATFORM_ANDROID;

    /// Builds the set next to the folder `out` and then puts it in the folder's place, so the folder
    /// holds exactly this set. Refuses (logged) a folder that holds anything but an earlier set.
    [[nodiscard]] static bool Build(const std::vector<BundleSource>& bundles,
                                    const std::filesystem::path& out);

private:
    [[nodiscard]] static bool WriteSet(const std::vector<BundleSource>& bundles,
                                       const std::filesystem::path& folder);
    [[nodiscard]] static bool WriteBundle(const BundleSource& bundle, const std::filesystem::path& folder);
    [[nodiscard]] static bool IsReplaceable(const std::filesystem::path& folder);
};

} // namespace tools
