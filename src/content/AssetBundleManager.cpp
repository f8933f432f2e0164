#include "content/AssetBundleManager.h"

#include "content/AssetBundleUtility.h"
#include "engine/core/SceneObject.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"

void AssetBundleManager::Configure(ContentEnvironment environment_) {
    AssetBundleUtility::SetPersistentDataPath(environment_.persistentDataPath);
    AssetBundleLoaderBase::SetDecryptKey(environment_.strCipherPassword);
    _environment = std::move(environment_);
}

void AssetBundleManager::Initialize(DelegateInitializeComplete onComplete_) {
    ResetRegistry::Instance()->Add("AssetBundleManager", [] {
        if (HasInstance()) {
            Instance()->UnloadAll();
        }
    });
    // Both refusals mean a broken build of the program, which only a reinstall mends.
    const auto refuse = [&onComplete_](const std::string& reason) {
        Debug::LogError(reason);
        if (onComplete_) {
            onComplete_(E_BootFailure::DAMAGED_FILES, reason);
        }
    };
    if (!_environment) {
        refuse("content delivery is not configured");
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        refuse("the asset-bundle manager is inactive; the bundle update cannot run");
        return;
    }
    assetBundleLoaderJsonData = std::make_shared<AssetBundleLoaderJsonData>(*_environment);
    assetBundleLoaderJsonData->Initialize();
    StartRoutine(assetBundleLoaderJsonData->SaveAndCheckAssetBundle(std::move(onComplete_)));
}

void AssetBundleManager::UnloadAll() {
    if (assetBundleLoaderJsonData) {
        assetBundleLoaderJsonData->UnloadAllAssetBundle(true);
    }
}
