#include "frame/NexoSDK.h"

#include "content/AssetBundleManager.h"
#include "data/JsonManager.h"
#include "engine/core/Time.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/SceneLoader.h"

void NexoSDK::NexoAwake() {
    eng::DontDestroyOnLoad(gameObject());
}

eng::RoutineHandle NexoSDK::StartCoroutine(eng::Routine routine_) {
    return StartRoutine(std::move(routine_));
}

void NexoSDK::Initialize(Callback onComplete_, FailureCallback onFailed_) {
    eng::Time::SetFixedDeltaTime(GameConfig::fixedDeltaTime);
    SceneLoader().LoadAll();
    _onComplete = std::move(onComplete_);
    _onFailed = std::move(onFailed_);
    SetCDNServer();
}

void NexoSDK::SetCDNServer() {
    Debug::Log("boot: waiting for the asset-bundle manager");
    AssetBundleManager::Instance()->Initialize([this](bool bSuccess_, const std::string& strMessage_) {
        if (!bSuccess_) {
            Fail(strMessage_);
            return;
        }
        OnAssetBundleInitialize();
    });
}

void NexoSDK::OnAssetBundleInitialize() {
    // Data-bundle text assets reach the JSON reader through the bundle loader from now on.
    JsonManager::Instance()->SetTextAssetSource(
        [](const std::string& strAssetName_, bool bLoadWithDependencies_) -> eng::TextAssetPtr {
            const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
            return loader ? loader->GetAssetFromAssetBundle(strAssetName_, true, bLoadWithDependencies_)
                          : nullptr;
        },
        [](const std::string& strAssetName_) {
            if (const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData) {
                loader->UnloadAsset(strAssetName_);
            }
        });
    Debug::Log("boot: content bundles ready; waiting for the table manager");
}

void NexoSDK::Fail(const std::string& strReason_) {
    if (auto onFailed = std::exchange(_onFailed, {})) {
        onFailed(strReason_);
    }
}
