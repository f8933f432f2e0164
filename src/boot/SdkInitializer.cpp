/*
 * Drives the start as a chain in which each step leads to the next: the framework set-up to the
 * bundle manager, its callback to the table load, and that callback to the end of the start. The
 * two callbacks given to Initialize are kept as members until the chain ends. Fail and OnLoadTable
 * take them out before calling them, so neither is called twice for one start.
 */
#include "boot/SdkInitializer.h"

#include "content/AssetBundleManager.h"
#include "data/FontManager.h"
#include "data/JsonManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/SceneLoader.h"

#include <exception>
#include <utility>

void SdkInitializer::Initialize(Callback onComplete_, FailureCallback onFailed_) {
    _onComplete = std::move(onComplete_);
    _onFailed = std::move(onFailed_);
    RunStep("the framework start", [this] {
        eng::Time::SetFixedDeltaTime(GameConfig::fixedDeltaTime);
        SceneLoader().LoadAll();
        LocalizationManager::Instance()->Initialize();
        FontManager* fonts = FontManager::Instance();
        if (fonts->arrFont.empty()) {
            fonts->arrFont = FontManager::LoadBoundFonts();
        }
        fonts->Initialize();
        // Going on without the player's id or preferences would start a new player over the old one.
        if (const std::string problem = DataFolderProblem(); !problem.empty()) {
            // Leaving the step here means the bundle manager is not started, so nothing later in
            // the chain can report success.
            Fail(E_BootFailure::FOLDER_NOT_WRITABLE, problem);
            return;
        }
        SetCDNServer();
    });
}

std::string SdkInitializer::DataFolderProblem() {
    // The device id is checked first, so when both are unreadable its problem is the one reported.
    if (const std::string& deviceId = eng::Platform::deviceIdProblem(); !deviceId.empty()) {
        return deviceId;
    }
    return PlayerPrefsManager::Store().ReadProblem();
}

void SdkInitializer::RunStep(const char* strStep_, const std::function<void()>& step_) {
    try {
        step_();
    } catch (const std::exception& e) {
        // The step's name goes into the reason, since the player is told only the general
        // damaged-files text.
        const std::string reason = std::string(strStep_) + " stopped: " + e.what();
        Debug::LogError(reason);
        Fail(E_BootFailure::DAMAGED_FILES, reason);
    }
}

void SdkInitializer::SetCDNServer() {
    Debug::Log("boot: waiting for the asset-bundle manager");
    AssetBundleManager::Instance()->Initialize(
        [this](E_BootFailure eFailure_, const std::string& strMessage_) {
            if (eFailure_ != E_BootFailure::NONE) {
                Fail(eFailure_, strMessage_);
                return;
            }
            // A callback that arrives after the first RunStep has returned is outside its try
            // block, so this step gets its own.
            RunStep("the data tables", [this] { OnAssetBundleInitialize(); });
        });
}

void SdkInitializer::OnAssetBundleInitialize() {
    // Data-bundle text assets reach the JSON reader through the bundle loader from now on.
    JsonManager::Instance()->SetTextAssetSource(
        [](const std::string& strAssetName_, bool bLoadWithDependencies_) -> eng::TextAssetPtr {
            // The loader is looked up at each request, not captured, and a missing one gives a
            // null asset.
            const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
            return loader ? loader->GetAssetFromAssetBundle(strAssetName_, true, bLoadWithDependencies_)
                          : nullptr;
        },
        [](const std::string& strAssetName_) {
            if (const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData) {
                loader->UnloadAsset(strAssetName_);
            }
        });
    Debug::Log("boot: content bundles ready; loading the data tables");
    TableManager::Instance()->LoadAllData([this](bool bSuccess_) {
        if (!bSuccess_) {
            Fail(E_BootFailure::BROKEN_TABLE, "data table " + TableManager::Instance()->failureReason());
            return;
        }
        OnLoadTable();
    });
}

void SdkInitializer::OnLoadTable() {
    // Without this row the frame rate is left as it was and the start still completes.
    if (const Table_configRow* targetFrame =
            TableManager::Instance()->Get<Table_configRow>(Table_configRow::TARGET_FRAME)) {
        eng::Application::SetTargetFrameRate(targetFrame->value);
        Debug::Log("boot: frame rate from the config: " + std::to_string(targetFrame->value));
    }
    // Cleared before onComplete runs, so a Fail after this point has nobody to call.
    _onFailed = {};
    if (auto onComplete = std::exchange(_onComplete, {})) {
        onComplete();
    }
}

void SdkInitializer::Fail(E_BootFailure eFailure_, const std::string& strReason_) {
    // The member is emptied before the call, so the first failure wins, and a handler that calls
    // Initialize again keeps its new callbacks.
    if (auto onFailed = std::exchange(_onFailed, {})) {
        onFailed(eFailure_, strReason_);
    }
}
