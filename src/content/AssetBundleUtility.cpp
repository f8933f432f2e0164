/*
 * Builds the download address of a bundle set and keeps the local working folder in one static
 * path shared by the whole program.
 */
#include "content/AssetBundleUtility.h"

#include "frame/Utility.h"

std::string AssetBundleUtility::GetURL(const std::string& strBaseURL_, const std::string& strDevVersion_,
                                       const std::string& assetBundleType_, const std::string& strOS_) {
    return Utility::UseStringBuilder("{0}AssetBundles/{1}/{2}/{3}/", strBaseURL_, strDevVersion_,
                                     assetBundleType_, strOS_);
}

void AssetBundleUtility::SetPersistentDataPath(const std::filesystem::path& persistentDataPath_) {
    // An empty folder stays empty; joined with JSON_DATA it would become the relative path
    // "JsonData".
    _bundleJsonDataRealPath =
        persistentDataPath_.empty() ? std::filesystem::path() : persistentDataPath_ / JSON_DATA;
}
