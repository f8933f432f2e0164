/*
 * Prepares the current ad network from the game settings. When that network is the sandbox one,
 * its behaviour and its presenter are set first, and network.Initialize then runs with them in
 * place. Another network gets only the application id.
 */
#include "services/AdNetworkSetup.h"

#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "platform/AdNetworkProvider.h"
#include "services/AdPanelPresenter.h"

void AdNetworkSetup::Initialize() {
    platform::AdNetwork& network = platform::AdNetworkProvider::Current();
    if (auto* sandbox = dynamic_cast<platform::SandboxAdNetwork*>(&network)) {
        sandbox->SetBehaviour(BehaviourFromSettings());
        sandbox->SetPresenter(std::make_shared<AdPanelPresenter>());
    }
    network.Initialize(GameSettings::Instance()->GetString("ads.appId"));
}

platform::SandboxAdBehaviour AdNetworkSetup::BehaviourFromSettings() {
    const GameSettings& settings = *GameSettings::Instance();
    platform::SandboxAdBehaviour behaviour;
    if (settings.Has("ads.sandbox.load")) {
        const std::string strLoad = settings.GetString("ads.sandbox.load");
        const auto eLoad = platform::SandboxAdBehaviour::LoadFromName(strLoad);
        // NONE is what an unknown name gives here: it is logged and the default load answer stays,
        // so a mistyped setting does not stop the boot.
        if (eLoad == platform::SandboxAdBehaviour::E_Load::NONE) {
            Debug::LogWarning("ads.sandbox.load is not fill, no_fill or failure: " + strLoad);
        } else {
            behaviour.eLoad = eLoad;
        }
    }
    behaviour.bShowFails = settings.GetInt("ads.sandbox.showFails", 0) != 0;
    // Milliseconds become seconds: the fallback of 500 gives 0.5.
    behaviour.nLoadSeconds =
        static_cast<float>(settings.GetInt("ads.sandbox.loadMilliseconds", 500)) / 1000.0f;
    behaviour.nWatchSeconds = static_cast<float>(settings.GetInt("ads.sandbox.watchSeconds", 5));
    return behaviour;
}
