#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The manifest text beside every bundle, what it says of the bundle, and the asset names it gives:
///
///     ManifestFileVersion: 0
///     CRC: 1234567890
///     Assets:
///     - assets/jsondata/shop/shop.json
///     Dependencies:
///     - stringtable
///
/// The CRC is the CRC-32 of the bundle file; the assets are the archive's entries in archive order;
/// "Dependencies: []" when there are none. The content tool writes it and the game reads it, both here,
/// so a text that is not exactly of this form is a damaged one.
class AssetBundleManifestUtility {
public:
    /// What a manifest text says of its bundle.
    struct Contents {
        std::uint32_t crc = 0;
        std::vector<std::string> assets;
        std::vector<std::string> dependencies;
    };

    /// The text for a bundle of that CRC, asset paths (in archive order) and direct dependencies.
    [[nodiscard]] static std::string Write(const Contents& contents_);
    /// Reads a manifest text; none when it is not one (`strError_` names the line and what is wrong).
    [[nodiscard]] static std::optional<Contents> Parse(std::string_view strText_, std::string& strError_);
    /// Why a bundle's bytes and its manifest text are not the copy the set lists with those direct
    /// dependencies; empty when they agree: the text is of the written form, the bundle's CRC and entries
    /// are what it says, every asset lies in the bundle's folder and no two assets share a name. This
    /// catches damage that still deciphers and opens: a changed byte, another bundle's bytes, a garbled
    /// asset list.
    [[nodiscard]] static std::string Mismatch(const std::string& strAssetBundleName_,
                                              std::vector<std::uint8_t> bundle_,
                                              std::string_view strManifestText_,
                                              const std::vector<std::string>& dependencies_);
    /// True for an asset path the text can carry: not empty, no '?', no white space or control characters.
    [[nodiscard]] static bool IsWritablePath(std::string_view strPath_);

    /// The CRC-32 a manifest text gives of the bundle file with these bytes.
    [[nodiscard]] static std::uint32_t Crc(std::span<const std::uint8_t> bytes_);
    /// The name the game looks an asset up by: its file name up to the first '.'
    /// ("assets/jsondata/picture1/1.json" → "1").
    [[nodiscard]] static std::string AssetName(std::string_view strAssetPath_);
    /// True when the asset lies directly in a folder named like the bundle ("…/shop/shop.json" in "shop").
    [[nodiscard]] static bool IsInBundleFolder(std::string_view strAssetPath_,
                                               std::string_view strAssetBundleName_);
    /// True when an asset path names a kind the game loads from bundles (prefab, ogg, wav, otf, json).
    [[nodiscard]] static bool IsValid(std::string_view strAssetFullPathLine);
};
