/*
 * Builds the manifest text of a bundle and tells which asset paths that text can carry; Write does
 * not check the paths itself.
 */
#include "tools/content/BundleManifestText.h"

#include <algorithm>

namespace tools {

std::string BundleManifestText::Write(std::uint32_t crc, const std::vector<std::string>& assetPaths,
                                      const std::vector<std::string>& dependencies) {
    std::string text = "ManifestFileVersion: 0\nCRC: " + std::to_string(crc) + "\nAssets:\n";
    for (const std::string& path : assetPaths) {
        text += "- " + path + "\n";
    }
    if (dependencies.empty()) {
        return text + "Dependencies: []\n";
    }
    text += "Dependencies:\n";
    for (const std::string& dependency : dependencies) {
        text += "- " + dependency + "\n";
    }
    return text;
}

bool BundleManifestText::IsWritablePath(const std::string& path) {
    return !path.empty() && std::none_of(path.begin(), path.end(), [](char c) {
        // Without the cast, bytes above 0x7F, as in UTF-8 names, would be negative where char is
        // signed and be refused as control characters.
        return c == '?' || static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
}

} // namespace tools
