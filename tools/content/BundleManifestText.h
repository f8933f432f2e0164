#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// The manifest text written beside every bundle:
///
///     ManifestFileVersion: 0
///     CRC: 1234567890
///     Assets:
///     - assets/jsondata/shop/shop.json
///     Dependencies:
///     - stringtable
///
/// The CRC is the CRC-32 of the bundle file; "Dependencies: []" when there are none. The game reads the
/// "- " lines between "Assets:" and "Dependencies:".
class BundleManifestText {
public:
    /// The text for a bundle with these asset paths (in archive order) and direct dependencies.
    [[nodiscard]] static std::string Write(std::uint32_t crc, const std::vector<std::string>& assetPaths,
                                           const std::vector<std::string>& dependencies);
    /// True for an asset path the text can carry: not empty, no '?', no white space or control
    /// characters (the reader drops spaces and splits at '?').
    [[nodiscard]] static bool IsWritablePath(const std::string& path);
};

} // namespace tools
