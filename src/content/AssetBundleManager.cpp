/*
 * Starts the boot-time update of the working copy and turns its end into one outcome for the
 * caller. The environment has to be stored first; `Initialize` then checks what the update needs,
 * builds a new loader from a copy of it and hands that to `CoUpdate`. The routine awaits the
 * loader and passes on its reported result or the exception that stopped it.
 */
#include "content/AssetBundleManager.h"

#include "content/AssetBundleUtility.h"
#include "content/WorkingCopyCipher.h"
#include "engine/core/SceneObject.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"

#include <chrono>
#include <exception>

void AssetBundleManager::Configure(ContentEnvironment environment_) {
    AssetBundleUtility::SetPersistentDataPath(environment_.persistentDataPath);
    AssetBundleLoaderBase::SetDecryptKey(environment_.strCipherPassword);
    // Moved last, because the two calls above still read the path and the password from it.
    _environment = std::move(environment_);
}

void AssetBundleManager::Initialize(DelegateInitializeComplete onComplete_) {
    ResetRegistry::Instance()->Add("AssetBundleManager", [] {
        if (HasInstance()) {
            Instance()->UnloadAll();
        }
    });
    // Every refusal means a broken build of the program, which only a reinstall mends.
    const auto refuse = [&onComplete_](const std::string& reason) {
        // Reports before `Initialize` returns; usable only until `onComplete_` is moved into the
        // routine below.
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
    if (!WorkingCopyCipher::KeyFromPassword(_environment->strCipherPassword)) {
        refuse("the content cannot be deciphered: the cipher password of the settings "
               "(content.cipherPassword) does not make a 16-byte key");
        return;
    }
    // The server is asked only until the update's time limit; then the package's copy has to do.
    ContentEnvironment environment = *_environment;
    // Set on the copy, so a later `Initialize` counts a full limit from its own start.
    environment.requestOptions.deadline = std::chrono::steady_clock::now() + environment.updateTimeLimit;
    assetBundleLoaderJsonData = std::make_shared<AssetBundleLoaderJsonData>(std::move(environment));
    assetBundleLoaderJsonData->Initialize();
    // The routine shares ownership of the loader, which keeps it alive even if the member is
    // replaced meanwhile.
    StartRoutine(CoUpdate(assetBundleLoaderJsonData, std::move(onComplete_)));
}

eng::Routine AssetBundleManager::CoUpdate(std::shared_ptr<AssetBundleLoaderJsonData> loader_,
                                          DelegateInitializeComplete onComplete_) {
    // The outcome is passed on here, once: that of the update, or the fault that ended it.
    E_BootFailure eFailure = E_BootFailure::DAMAGED_FILES;
    std::string strMessage = "the content update ended without an outcome";
    try {
        // The callback only records the outcome in this routine's locals, which outlive the
        // awaited call.
        co_await loader_->SaveAndCheckAssetBundle(
            [&](E_BootFailure eFailure_, const std::string& strMessage_) {
                eFailure = eFailure_;
                strMessage = strMessage_;
            });
    } catch (const std::exception& e) {
        eFailure = E_BootFailure::DAMAGED_FILES;
        strMessage = std::string("the content update stopped: ") + e.what();
        Debug::LogError(strMessage);
    }
    // Called outside the `try`, so an exception from the completion is not mistaken for a failed
    // update and reported a second time.
    if (onComplete_) {
        onComplete_(eFailure, strMessage);
    }
}

void AssetBundleManager::UnloadAll() {
    if (assetBundleLoaderJsonData) {
        assetBundleLoaderJsonData->UnloadAllAssetBundle(true);
    }
}
