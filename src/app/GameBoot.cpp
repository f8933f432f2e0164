/*
 * Brings up logging, settings, content and language in that order, as later steps use the earlier
 * ones, then registers the modules and scenes and loads the first scene. Finish shuts down the
 * default request worker.
 */
#include "app/GameBoot.h"

#include "boot/ContainerScene.h"
#include "boot/GameModules.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/net/RequestWorker.h"
#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"

namespace app {

void GameBoot::Prepare(const std::string& strRunInfo_, bool withSoundDevice, std::string_view package,
                       std::optional<eng::SystemLanguage> chosenLanguage) {
    // The run is started before the first Log call, and engine messages are captured before the
    // settings load.
    Debug::StartRun(eng::Platform::persistentDataPath());
    Debug::Log(strRunInfo_);
    Debug::CaptureEngineLog();
    Debug::Log("application package: " + std::string(package));
    // Shipped defaults, then the user's configuration, then the data folder's file: later ones win.
    if (!GameSettings::Instance()->Load(
            eng::Platform::packagePath(),
            {eng::Platform::paths().ConfigPath(), eng::Platform::persistentDataPath()})) {
        // A failed load is logged and the start goes on.
        Debug::LogError("the application package has no usable settings file");
    }
    // Needs the loaded settings. The preferences store is passed as a function, so it is looked up
    // only when called.
    AssetBundleManager::Configure(ContentEnvironment::FromSettings(
        *GameSettings::Instance(), eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
    if (chosenLanguage) {
        LocalizationManager::Instance()->SetCurrentLanguage(*chosenLanguage);
    }
    if (withSoundDevice) {
        (void)eng::Engine::Current().GetSystem<eng::AudioSystem>().UseDevice();
    }
}

void GameBoot::LoadFirstScene() {
    GameModules::AddAll();
    // Both scenes are registered before the load, which finds its scene by name.
    ContainerScene::Register();
    ReconnectScene::Register();
    eng::SceneManager::LoadScene(ContainerScene::NAME);
}

void GameBoot::Finish() {
    eng::RequestWorker::Default().Shutdown();
}

} // namespace app
