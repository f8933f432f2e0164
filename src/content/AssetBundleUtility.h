#pragma once

#include <filesystem>
#include <string>

/// Names, folders and addresses of the data bundles: the application package keeps the set in
/// "<streaming assets>/jsondata", the working copies live in "<persistent data>/JsonData" (downloads are
/// staged in its "temp"), the content server serves "<base>AssetBundles/<version>/JsonData/<platform>/".
class AssetBundleUtility {
public:
    static constexpr const char* PLATFORM_ANDROID = "Android";
    static constexpr const char* PLATFORM_IOS = "iOS";
    /// Where the data bundles of version {0} lie below the content server's base address.
    static constexpr const char* BUNDLE_EXPORT_ANDROID_JSON_DATA_PATH = "AssetBundles/{0}/JsonData/Android";
    static constexpr const char* BUNDLE_EXPORT_IOS_JSON_DATA_PATH = "AssetBundles/{0}/JsonData/iOS";
    /// The bundle kind of the data bundles (a folder name locally and on the server).
    static constexpr const char* JSON_DATA = "JsonData";
    /// The folder of the set inside the package's streaming assets.
    static constexpr const char* PACKAGE_JSON_DATA_FOLDER = "jsondata";
    /// The download staging folder inside the working folder.
    static constexpr const char* STAGING_FOLDER = "temp";
    /// What a bundle's manifest text adds to the bundle name.
    static constexpr const char* MANIFEST_EXTENSION = ".manifest";

    /// "{0}AssetBundles/{1}/{2}/{3}/" filled in order; the base address ends with "/".
    [[nodiscard]] static std::string GetURL(const std::string& strBaseURL_, const std::string& strDevVersion_,
                                            const std::string& assetBundleType_, const std::string& strOS_);

    /// The local folder of the data bundles, "<persistent data>/JsonData"; empty until the persistent
    /// folder is known.
    [[nodiscard]] static const std::filesystem::path& BUNDLE_JSON_DATA_REAL_PATH() {
        return _bundleJsonDataRealPath;
    }
    /// Sets the persistent data folder the local folder is built from (once per run; tests repeat it).
    static void SetPersistentDataPath(const std::filesystem::path& persistentDataPath_);

    /// The manifest text file name of a bundle: name + ".manifest".
    [[nodiscard]] static std::string ManifestFileName(const std::string& strAssetBundleName_) {
        return strAssetBundleName_ + MANIFEST_EXTENSION;
    }

private:
    static inline std::filesystem::path _bundleJsonDataRealPath;
};
