#pragma once

#include "content/AssetBundleLoaderBase.h"
#include "content/ContentEnvironment.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/net/WebRequestOperation.h"
#include "frame/E_BootFailure.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

/// The loader of the JSON-data bundles (the data tables and the level colour texts). Its update
/// `SaveAndCheckAssetBundle` makes sure the persistent folder holds a complete, enciphered working copy:
/// it copies the set out of the application package after an application update (or when the working
/// copy is broken), registers every bundle the set lists, fetches missing ones from the content server
/// through a staging folder and maps every asset name to its bundle.
class AssetBundleLoaderJsonData : public AssetBundleLoaderBase {
public:
    /// The outcome of the update: `NONE`, or the kind of failure the start screen tells the player, with
    /// the technical reason for the log.
    using DelegateUpdateComplete =
        std::function<void(E_BootFailure eFailure_, const std::string& strMessage_)>;
    /// Global preference holding the application version whose package set was last copied.
    static constexpr const char* APP_VERSION_KEY = "appVersion";
    static constexpr const char* DEFAULT_APP_VERSION = "0.0.0";

    /// A loader over the folders, preferences and server of the environment.
    explicit AssetBundleLoaderJsonData(ContentEnvironment environment_);

    /// Once: the kind, the platform, the server address of the set and the working folder (made here).
    void Initialize() override;

    /// The whole update; the completion runs at its end, once.
    [[nodiscard]] eng::Routine SaveAndCheckAssetBundle(DelegateUpdateComplete onComplete_);
    /// Registers the bundles of the working copy's list and queues the ones without a usable copy.
    [[nodiscard]] eng::Routine CheckVersionAssetBundle() override;
    /// Fetches the queued bundles into the staging folder and moves them in when all arrived intact.
    [[nodiscard]] eng::Routine DownloadAssetBundle() override;
    /// Builds the asset-name map, repairing the working copy from the package when it is incomplete.
    [[nodiscard]] eng::Routine SetList();
    /// Copies the whole set out of the application package into the working folder (enciphered; the
    /// set's list unchanged).
    [[nodiscard]] eng::Routine CopyAllFilesFromStreamAssets();
    /// Copies one package file into the working folder under `strBundleName_`, unchanged with
    /// `bKeepPlain_`, enciphered otherwise.
    [[nodiscard]] eng::Routine
    SaveStreamingAssetsToPersistantDataPath(std::filesystem::path strAssetBundlePath_,
                                            std::string strBundleName_, bool bKeepPlain_);
    /// True when a staged bundle and its manifest text both decipher.
    [[nodiscard]] bool IsValidAssetBundle(const std::string& strAssetBundleName_) const;

    /// Maps the assets of every record's manifest text; false at the first text that does not decipher.
    bool SetAssetBundleNameDictionary() { return SetAssetBundleNameDictionaryByStream(); }
    bool SetAssetBundleNameDictionaryByStream();
    /// The deciphered manifest text of a bundle; none when it does not decipher.
    [[nodiscard]] std::optional<std::string> GetManifestStream(const std::string& strAssetBundleName_) const;
    /// Maps the assets a manifest text lists in the bundle's own folder (first mapping wins; a repeat is
    /// logged).
    void AddAssetBundleDictionary(const std::string& strStreamInfo_, const std::string& strAssetBundleName_);

    /// The set's folder in the application package.
    [[nodiscard]] std::filesystem::path GetPackagePath() const;
    /// The server address of the set (ends with "/").
    [[nodiscard]] const std::string& GetBundleURL() const { return _strBundleURL; }

private:
    /// The set's list from the manifest bundle in `folder_`; none when missing or unreadable.
    [[nodiscard]] std::optional<eng::BundleManifest>
    ReadPlatformManifest(const std::filesystem::path& folder_) const;
    /// True when the working copy of the bundle and its manifest text decipher and the bundle opens.
    [[nodiscard]] bool IsWorkingCopyUsable(const std::string& strAssetBundleName_) const;
    /// Stores what a package read gave; false (the update fails) when the read or the write failed.
    bool StoreCopiedFile(const eng::WebRequestOperation& read_, const std::string& strFileName_,
                         bool bKeepPlain_);
    /// Fetches every queued bundle with its manifest text into `staging_`; `bArrived_` true when all came.
    [[nodiscard]] eng::Routine FetchIntoStaging(std::filesystem::path staging_, bool* bArrived_);
    /// Records why the update failed (the first reason is reported) and logs it.
    void Fail(E_BootFailure eFailure_, const std::string& strMessage_);

    ContentEnvironment _environment;
    E_BootFailure _eFailure = E_BootFailure::NONE;
    std::string _strFailure;
    /// The content server was asked for missing bundles and did not deliver them.
    bool _bDownloadFailed = false;
};
