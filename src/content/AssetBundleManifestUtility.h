#pragma once

#include <string>
#include <string_view>

/// Reads the asset list of a bundle's manifest text: the lines "- <asset path>" between a line "Assets:"
/// and a line starting "Dependencies:".
class AssetBundleManifestUtility {
public:
    /// The asset paths run together, each introduced by "?", with every space and line break removed;
    /// "" when the text has no "Assets:" line or no "Dependencies:" line after it.
    [[nodiscard]] static std::string GetMinimal(std::string_view strStreamInfo_);
    /// True when an entry of that list names an asset kind the game loads from bundles (prefab, ogg, wav,
    /// otf, json).
    [[nodiscard]] static bool IsValid(std::string_view strAssetFullPathLine);
};
