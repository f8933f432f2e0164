#pragma once

#include "engine/bundle/TextAsset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AssetBundleData;

/// What a bundle record needs from the set that owns it: where the set's files are, how its bundles are
/// opened, and the records of the other bundles (its dependencies).
class AssetBundleSet {
public:
    /// How the bundles of a set are opened.
    enum class E_AssetBundleType {
        JSON_DATA = 0, ///< enciphered working copies, deciphered and opened from memory
        RESOURCE = 1,  ///< opened directly from their files
    };
    /// Receives an asset loaded over several frames; null when it could not be loaded.
    using DelegateAssetLoadComplete = std::function<void(eng::TextAssetPtr asset_)>;
    /// Called when an asset name belongs to no bundle.
    using DelegateAssetBundleLoadFail = std::function<void()>;

    virtual ~AssetBundleSet() = default;

    /// The local working folder of the set.
    [[nodiscard]] virtual const std::filesystem::path& GetLocalPath() const = 0;
    /// The record of a bundle, or null.
    [[nodiscard]] virtual std::shared_ptr<AssetBundleData>
    GetAssetBundleData(const std::string& strAssetBundleName_) const = 0;
    /// The deciphered bytes of a working-copy file; empty (logged) when it cannot be read.
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>>
    ReadWorkingCopy(const std::filesystem::path& strFile_) const = 0;
};
