/*
 * Reads the list of bundles out of a set's manifest bundle. ReadList only adds the manifest
 * bundle's name to the folder; ReadListFile does the work.
 */
#include "tools/content/BundleSetFolder.h"

#include "tools/content/BundleSetBuilder.h"

#include "engine/bundle/ContentBundle.h"
#include "engine/core/Log.h"

namespace tools {

std::optional<eng::BundleManifest> BundleSetFolder::ReadList(const std::filesystem::path& folder) {
    return ReadListFile(folder / BundleSetBuilder::kManifestBundle);
}

std::optional<eng::BundleManifest> BundleSetFolder::ReadListFile(const std::filesystem::path& file) {
    std::error_code error;
    // Tested before loading so that a wrong folder gets a message naming the path.
    if (!std::filesystem::is_regular_file(file, error)) {
        eng::Log::Error("tools.BundleSetFolder", file.string() + ": no such file (not a bundle set)");
        return std::nullopt;
    }
    const std::unique_ptr<eng::ContentBundle> bundle = eng::ContentBundle::LoadFromFile(file);
    return bundle ? eng::BundleManifest::FromBundle(*bundle) : std::nullopt;
}

} // namespace tools
