#pragma once

#include "content/AssetBundleSet.h"
#include "content/ContentEnvironment.h"
#include "engine/bundle/TextAsset.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class AssetBundleData;

/// Owns one set of content bundles: its local folder and server address, one record per bundle, the map
/// from asset names to the bundles holding them, and the working-copy cipher. Always held by a shared
/// pointer (records and routines keep it alive or notice that it is gone). Main thread only.
class AssetBundleLoaderBase : public AssetBundleSet, public std::enable_shared_from_this<AssetBundleLoaderBase> {
public:
    virtual ~AssetBundleLoaderBase() = default;

    /// Sets the platform ("Android") once; later calls do nothing.
    virtual void Initialize();
    /// Empties the download list and the record map (the bundle kinds refill them).
    virtual eng::Routine CheckVersionAssetBundle();
    /// Nothing to fetch in the base.
    virtual eng::Routine DownloadAssetBundle();

    /// The local working folder of the set.
    [[nodiscard]] const std::filesystem::path& GetLocalPath() const override { return _strLocalPath; }
    /// The kind of the set's bundles.
    [[nodiscard]] E_AssetBundleType GetAssetBundleType() const { return _eAssetBundleType; }
    /// The record of a bundle, or null.
    [[nodiscard]] std::shared_ptr<AssetBundleData>
    GetAssetBundleData(const std::string& strAssetBundleName_) const override;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    ReadWorkingCopy(const std::filesystem::path& strFile_) const override {
        return DecryptFile(strFile_);
    }
    /// Every record, in the order the set lists the bundles.
    [[nodiscard]] const std::vector<std::shared_ptr<AssetBundleData>>& GetAllAssetBundleData() const {
        return _listAssetBundleData;
    }
    /// The bundle that holds an asset name; empty when none does.
    [[nodiscard]] std::string GetAssetBundleName(const std::string& strAssetName_) const;
    /// Number of mapped asset names.
    [[nodiscard]] std::size_t GetMappedAssetCount() const { return _dicAssetBundleName.size(); }
    /// Makes the record of a bundle with its direct dependencies and adds it to the set.
    std::shared_ptr<AssetBundleData> AddAssetBundleData(const std::string& strAssetBundleName_,
                                                        std::vector<std::string> dependencyNames_);

    /// The asset by name from whichever bundle holds it; null, silently, for a name no bundle holds.
    /// With `bAutoLoad_` the bundle is opened synchronously first when needed.
    [[nodiscard]] eng::TextAssetPtr GetAssetFromAssetBundle(const std::string& strAssetName_,
                                                            bool bAutoLoad_ = false,
                                                            bool bLoadWithDependencies_ = false);
    /// The asset by name from the named bundle; null (logged) when the bundle has no record.
    [[nodiscard]] eng::TextAssetPtr GetAssetFromNamedAssetBundle(const std::string& strAssetBundleName_,
                                                                 const std::string& strAssetName_,
                                                                 bool bAutoLoad_ = false,
                                                                 bool bLoadWithDependencies_ = false);
    /// The asset by name over several frames; `onFail_` runs when no bundle holds the name.
    void GetAssetFromAssetBundleAsync(const std::string& strAssetName_, bool bLoadWithDependencies_,
                                      DelegateAssetLoadComplete onComplete_,
                                      DelegateAssetBundleLoadFail onFail_ = {});
    /// The asset from the named bundle over several frames; null to the completion when there is no record.
    void GetAssetFromNamedAssetBundleAsync(const std::string& strAssetBundleName_,
                                           const std::string& strAssetName_, bool bLoadWithDependencies_,
                                           DelegateAssetLoadComplete onComplete_);
    /// Gives an asset back to its bundle (which closes when nothing else needs it); false when its bundle
    /// is unknown or not open.
    bool UnloadAsset(const std::string& strAssetName_);
    /// With `bUnloadWithAuto` every bundle closes and everything loaded from it is unloaded.
    void UnloadAllAssetBundle(bool bUnloadWithAuto = true);

    /// Replaces the file with the ciphertext of the bytes; false (logged) on any failure.
    static bool EncryptFile(std::span<const std::uint8_t> inputFile, const std::filesystem::path& outputFile);
    /// The plain bytes of an enciphered file; none (logged with the path) when it is missing or does not
    /// decipher.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    DecryptFile(const std::filesystem::path& strInputFile_);
    /// Sets the cipher password of the working copies (a build setting; never logged).
    static void SetDecryptKey(std::string strDecryptKey_) { _strDecryptKey = std::move(strDecryptKey_); }

protected:
    /// Forgets every record and the download list.
    void ClearAssetBundleData();

    bool _bInit = false;
    std::string _strBundleURL;
    std::string _strPlatform;
    std::filesystem::path _strLocalPath;
    E_AssetBundleType _eAssetBundleType = E_AssetBundleType::JSON_DATA;
    std::vector<std::shared_ptr<AssetBundleData>> _listAssetBundleData; // the record map, in set order
    std::vector<std::shared_ptr<AssetBundleData>> _listDownloadAssetBundleData;
    std::unordered_map<std::string, std::string> _dicAssetBundleName;

private:
    static inline std::string _strDecryptKey = ContentEnvironment::DEFAULT_CIPHER_PASSWORD;
};
