/*
 * Writes a bundle set to disk in such a way that a build failing while it writes leaves the
 * earlier set untouched. Build asks IsReplaceable whether the target folder may go, lets WriteSet
 * fill a sibling folder, and swaps that in at the end. WriteSet calls WriteBundle per bundle,
 * collects names and dependencies in one manifest and writes this manifest after the bundles.
 * Steps log their problems and pass false upwards.
 */
#include "tools/content/BundleSetBuilder.h"

#include "content/AssetBundleManifestUtility.h"
#include "content/BinaryFile.h"

#include "engine/bundle/BundleManifest.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace tools {

namespace {

constexpr const char* kBundleSetBuilderModule = "tools.BundleSetBuilder";

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::string error;
    if (!BinaryFile::Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        eng::Log::Error(kBundleSetBuilderModule, path.string() + ": cannot write: " + error);
        return false;
    }
    return true;
}

} // namespace

bool BundleSetBuilder::Build(const std::vector<BundleSource>& bundles, const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    // "set/" names the folder "set"; the new set is built beside it, not inside.
    fs::path folder = out.lexically_normal();
    // "data/set/" still ends in a separator after lexically_normal, so its file name is empty.
    // parent_path turns it into "data/set", and concat below then gives "data/set.building" rather
    // than "data/set/.building".
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    if (!IsReplaceable(folder)) {
        return false;
    }
    const fs::path building = fs::path(folder).concat(".building");
    std::error_code error;
    // Clears what an interrupted run may have left, since stale bundles would otherwise end up in
    // the new set.
    fs::remove_all(building, error);
    fs::create_directories(building, error);
    if (error) {
        eng::Log::Error(kBundleSetBuilderModule,
                        building.string() + ": cannot make the folder: " + error.message());
        return false;
    }
    if (!WriteSet(bundles, building)) {
        fs::remove_all(building, error);
        return false;
    }
    // The old set goes only once the new one is complete. It has to go first because a rename does
    // not replace a folder that has files in it. If the removal fails, the rename is skipped.
    fs::remove_all(folder, error);
    if (!error) {
        fs::rename(building, folder, error);
    }
    if (error) {
        eng::Log::Error(kBundleSetBuilderModule,
                        folder.string() + ": cannot put the new set in place: " + error.message());
        return false;
    }
    return true;
}

bool BundleSetBuilder::IsReplaceable(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(folder, error)) {
        return true;
    }
    // An empty folder has nothing to lose; one with files must hold the manifest bundle as a
    // regular file to count as an earlier set. This guards against a mistyped output path wiping
    // unrelated files.
    if (fs::is_directory(folder, error) &&
        (fs::is_empty(folder, error) || fs::is_regular_file(folder / kManifestBundle, error))) {
        return true;
    }
    eng::Log::Error(kBundleSetBuilderModule,
                    folder.string() + ": refusing to replace it: it is not an earlier bundle set (no " +
                        kManifestBundle + " inside)");
    return false;
}

bool BundleSetBuilder::WriteSet(const std::vector<BundleSource>& bundles,
                                const std::filesystem::path& folder) {
    eng::BundleManifest manifest;
    bool ok = true;
    for (const BundleSource& bundle : bundles) {
        // `ok` stands last so that a failure does not short-circuit the bundles after it: they are
        // still tried, and their problems are logged in the same run.
        ok = manifest.AddBundle(bundle.name, bundle.dependencies) && WriteBundle(bundle, folder) && ok;
    }
    // An empty text stands for failure here, whether a bundle failed or the manifest itself could
    // not be written out, so one test covers both.
    const std::string list = ok ? manifest.Write() : std::string();
    if (list.empty()) {
        return false;
    }
    return ZipWriter::Write(folder / kManifestBundle, {{eng::BundleManifest::kAssetName, list}});
}

bool BundleSetBuilder::WriteBundle(const BundleSource& bundle, const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const ZipWriter::Entry& asset : bundle.assets) {
        // Paths are checked before the archive is written, so a bad one leaves no archive behind
        // for this bundle.
        if (!AssetBundleManifestUtility::IsWritablePath(asset.path)) {
            eng::Log::Error(kBundleSetBuilderModule, "bundle " + bundle.name + ": the asset path '" +
                                                         asset.path +
                                                         "' has a space, '?' or control character");
            return false;
        }
        paths.push_back(asset.path);
    }
    std::sort(paths.begin(), paths.end()); // the archive's order
    const std::filesystem::path archive = folder / bundle.name;
    if (!ZipWriter::Write(archive, bundle.assets)) {
        return false;
    }
    std::string error;
    // The checksum is taken over the archive's bytes as read back from disk, so the manifest text
    // describes the file that ships.
    const std::optional<std::vector<std::uint8_t>> bytes = BinaryFile::Read(archive, error);
    if (!bytes) {
        eng::Log::Error(kBundleSetBuilderModule, archive.string() + ": cannot read back: " + error);
        return false;
    }
    return WriteText(folder / AssetBundleUtility::ManifestFileName(bundle.name),
                     AssetBundleManifestUtility::Write(
                         {AssetBundleManifestUtility::Crc(*bytes), std::move(paths), bundle.dependencies}));
}

} // namespace tools
