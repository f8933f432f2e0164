#include "app/GameBoot.h"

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
#include "boot/ContainerScene.h"
#include "boot/ReconnectScene.h"

namespace app {

void GameBoot::Prepare(bool withSoundDevice, std::optional<eng::SystemLanguage> chosenLanguage) {
    Debug::StartRun(eng::Platform::persistentDataPath());
    Debug::CaptureEngineLog();
    if (!GameSettings::Instance()->Load(eng::Platform::packagePath(), eng::Platform::persistentDataPath())) {
        Debug::LogError("the application package has no usable settings file");
    }
    AssetBundleManager::Configure(ContentEnvironment::FromSettings(
        *GameSettings::Instance(), eng::Platform::paths(), &PlayerPrefsManager::Store()));
    if (chosenLanguage) {
        LocalizationManager::Instance()->SetCurrentLanguage(*chosenLanguage);
    }
    if (withSoundDevice) {
        (void)eng::Engine::Current().GetSystem<eng::AudioSystem>().UseDevice();
    }
}

void GameBoot::LoadFirstScene() {
    ContainerScene::Register();
    ReconnectScene::Register();
    eng::SceneManager::LoadScene(ContainerScene::NAME);
}

void GameBoot::Finish() {
    eng::RequestWorker::Default().Shutdown();
}

} // namespace app
