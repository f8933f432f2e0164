/*
 * Copies a package's bundle set into the folder layout of a server and, as a separate step, writes
 * the remote configuration with a version code. Publish works from the set's list, so files in the
 * source folder that the list does not lead to are left behind.
 */
#include "tools/content/BundlePublisher.h"

#include "tools/content/BundleSetFolder.h"

#include "content/AssetBundleUtility.h"
#include "content/ContentEnvironment.h"
#include "engine/core/Log.h"
#include "frame/GameConfig.h"
#include "frame/Utility.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tools {

std::filesystem::path BundlePublisher::PackageSetFolder(const std::filesystem::path& package) {
    return package / ContentEnvironment::STREAMING_ASSETS_FOLDER /
           AssetBundleUtility::PACKAGE_JSON_DATA_FOLDER;
}

std::filesystem::path BundlePublisher::ServerSetFolder(const std::filesystem::path& out) {
    return out / Utility::UseStringBuilder(AssetBundleUtility::BUNDLE_EXPORT_ANDROID_JSON_DATA_PATH,
                                           GameConfig::DEV_VERSION);
}

bool BundlePublisher::Publish(const std::filesystem::path& package, const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    const fs::path source = PackageSetFolder(package);
    // Read before the destination is made, so a package without a readable list leaves the output
    // untouched.
    const std::optional<eng::BundleManifest> list = BundleSetFolder::ReadList(source);
    if (!list) {
        return false;
    }
    const fs::path destination = ServerSetFolder(out);
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) {
        eng::Log::Error("tools.BundlePublisher",
                        destination.string() + ": cannot make the folder: " + error.message());
        return false;
    }
    for (const std::string& name : list->AllBundles()) {
        for (const std::string& file : {name, AssetBundleUtility::ManifestFileName(name)}) {
            // Overwriting lets a set be published again over an earlier one. The first failure
            // ends the run, and files copied up to then stay.
            fs::copy_file(source / file, destination / file, fs::copy_options::overwrite_existing, error);
            if (error) {
                eng::Log::Error("tools.BundlePublisher",
                                (source / file).string() + ": cannot publish: " + error.message());
                return false;
            }
        }
    }
    return true;
}

bool BundlePublisher::WriteRemoteConfig(const std::filesystem::path& out, int versionCode) {
    const std::filesystem::path file = out / REMOTE_CONFIG_FILE;
    std::error_code error;
    std::filesystem::create_directories(out, error);
    // If the folder could not be made, opening the stream fails, and the check after close reports
    // it.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << nlohmann::json{{"version_code", versionCode}}.dump(4) << "\n";
    // Closing flushes the buffer, so the check below also sees a write that fails only at this
    // point, as on a full disk.
    stream.close();
    if (!stream) {
        eng::Log::Error("tools.BundlePublisher", file.string() + ": cannot write the remote configuration");
        return false;
    }
    return true;
}

} // namespace tools
