#pragma once

#include "content/AssetBundleLoaderJsonData.h"
#include "content/ContentEnvironment.h"
#include "frame/SingletonForSceneObject.h"

#include <memory>
#include <optional>

/// The scene-level owner of the game's one bundle loader, the JSON-data loader. The application tells
/// it once where things are (`Configure`); each boot calls `Initialize`, which runs the bundle update as
/// a routine of this object and reports its outcome; the application reset unloads everything.
class AssetBundleManager : public SingletonForSceneObject<AssetBundleManager> {
public:
    /// Outcome of the update: `E_BootFailure::NONE`, or the kind of failure for the start screen's error
    /// (retry / quit) with the technical reason for the log.
    using DelegateInitializeComplete = AssetBundleLoaderJsonData::DelegateUpdateComplete;

    /// The loader of the data bundles; null before Initialize.
    std::shared_ptr<AssetBundleLoaderJsonData> assetBundleLoaderJsonData;

    /// Where the folders, preferences, server and cipher password of this process are; kept across
    /// resets of the application.
    static void Configure(ContentEnvironment environment_);
    /// Makes and initialises the loader and starts its update; the completion runs once, at its end, also
    /// when a fault ends the update (at once, with the reason, when content delivery is not configured,
    /// this object is inactive or the cipher password makes no key). The content server is asked only
    /// until the environment's update time limit.
    void Initialize(DelegateInitializeComplete onComplete_);
    /// Closes every bundle and unloads everything loaded from them.
    void UnloadAll();

private:
    /// The loader's update, passing its outcome, or the fault that ended it, to the completion.
    eng::Routine CoUpdate(std::shared_ptr<AssetBundleLoaderJsonData> loader_,
                          DelegateInitializeComplete onComplete_);

    static inline std::optional<ContentEnvironment> _environment;
};
