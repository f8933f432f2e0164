#pragma once

#include "content/AssetBundleSet.h"
#include "content/DependencyAssetBundleLoadState.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The record of one bundle of a set: opens it on demand (at once or over several frames, with or without
/// its dependencies), hands out its assets and closes it when no user and no open dependent bundle needs
/// it any more. Made by the loader, always held by a shared pointer. Main thread only.
class AssetBundleData : public std::enable_shared_from_this<AssetBundleData> {
public:
    enum class E_AssetBundleDataState { UNLOAD = 0, LOADING = 1, LOADED = 2 };
    using DelegateAssetLoadComplete = AssetBundleSet::DelegateAssetLoadComplete;
    using DelegateAssetBundleLoadComplete = std::function<void()>;
    using DelegateAssetBundleLoadFail = AssetBundleSet::DelegateAssetBundleLoadFail;

    /// A closed bundle of the given kind, name and owning loader.
    AssetBundleData(AssetBundleSet::E_AssetBundleType eAssetBundleType_,
                    std::string strAssetBundleName_,
                    std::weak_ptr<AssetBundleSet> assetBundleLoaderBase_);

    std::string assetBundleName;
    /// The open bundle, or null.
    std::unique_ptr<eng::ContentBundle> assetbundle;
    /// The bundles this one needs directly.
    std::vector<std::string> dependencyNames;
    E_AssetBundleDataState assetBundleDataState = E_AssetBundleDataState::UNLOAD;
    /// True while the bundle is open only because open bundles depend on it (no direct user holds it).
    bool isLoadedByDependencies = false;

    /// Opens the bundle now (a bundle already open only gains the reference).
    /// `strDependenciesAssetBundleName_` names the bundle that needs this one; empty for a direct user. A
    /// failed opening leaves it closed.
    void LoadAssetBundle(bool bLoadWithDependencies_ = false,
                         const std::string& strDependenciesAssetBundleName_ = "");
    /// The same over several frames, dependencies side by side; the completion runs once it is done
    /// (also when it failed: the bundle is then still closed).
    [[nodiscard]] eng::Routine
    LoadAssetBundleAsync(bool bLoadWithDependencies_,
                         DelegateAssetBundleLoadComplete delegateAssetBundleLoadComplete_,
                         std::string strDependenciesAssetBundleName_ = "",
                         std::shared_ptr<DependencyAssetBundleLoadState> state_ = nullptr);
    /// An asset of the open bundle (opened first with `bAutoLoad_`), counted as in use; null (logged)
    /// when the bundle is not open.
    [[nodiscard]] eng::TextAssetPtr GetAsset(const std::string& strAssetName_, bool bAutoLoad_ = false,
                                             bool bLoadWithDependencies_ = false);
    /// Opens the bundle and loads the asset over several frames (on the framework object); the
    /// completion gets the asset, or null when the bundle could not be opened or has no such asset.
    void GetAssetAsync(const std::string& strAssetName_, bool bLoadWithDependencies_,
                       DelegateAssetLoadComplete delegateAssetLoadComplete_);
    /// The asset load behind GetAssetAsync, on an open bundle.
    [[nodiscard]] eng::Routine LoadAssetAsync(std::string strAssetName_,
                                              DelegateAssetLoadComplete delegateAssetLoadComplete_);

    /// A user gives an asset back; the bundle closes when nothing needs it any more. False when closed.
    bool UnloadAsset(const std::string& strAssetName_);
    /// Closes the bundle and lets its dependencies go.
    void UnloadAssetBundle();
    /// A dependent bundle lets go; this one closes (and cascades) when nothing needs it any more. False
    /// when closed.
    bool UnloadDependencyAssetBundle(const std::string& strDependenciesAssetBundleName_);
    /// Closes the bundle together with every asset loaded from it.
    void Unload();

    /// Counts a holder: empty = a direct user, else the name of a dependent bundle.
    void IncreaseReference(const std::string& strDependenciesAssetBundleName_);
    /// A dependent bundle lets go; true when nothing holds the bundle any more.
    bool DecreaseReference(const std::string& strAssetBundleName_);
    /// The direct hold ends; true when nothing holds the bundle any more.
    bool DecreaseReferenceSelf();
    /// Before opening: no holders yet.
    void ReadyReferenceList();
    /// True when no direct user, no dependent bundle and no handed-out asset holds the bundle.
    [[nodiscard]] bool IsValidUnload() const;
    /// The deciphered working copy of the bundle; none (logged) when it does not decipher.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetAssetBundleByte() const;

    /// Names of the open bundles that depend on this one.
    [[nodiscard]] const std::vector<std::string>& loadedReferences() const { return _listLoadedReference; }
    /// Names of the assets handed out and not given back.
    [[nodiscard]] const std::vector<std::string>& usingAssets() const { return _listUsingAsset; }
    [[nodiscard]] bool IsOpen() const { return assetbundle != nullptr; }

private:
    /// Opens the archive (from memory or from the file, by kind); false when it cannot be opened.
    bool OpenAssetBundle();
    /// The record of a dependency, or null (logged).
    [[nodiscard]] std::shared_ptr<AssetBundleData> DependencyRecord(const std::string& strName_) const;

    AssetBundleSet::E_AssetBundleType _eAssetBundleType;
    std::weak_ptr<AssetBundleSet> _assetBundleLoaderBase;
    std::vector<std::string> _listLoadedReference;
    std::vector<std::string> _listUsingAsset;
    std::shared_ptr<DependencyAssetBundleLoadState> _dependencyAssetBundleLoadState;
};
