/*
 * Takes the game from scene start to the lobby, then handles window, back key and focus changes.
 * CoBoot binds the user id, starts reporting and gives the framework two callbacks: success goes
 * on through CoStartServices and the login callback to the lobby, failure goes to StopBoot. A
 * stopped boot keeps its error screen, because `_bBootStopped` makes a late login callback return
 * early. Retry runs Reconnect, which resets the registered state and loads the "Reconnect" scene.
 */
#include "boot/Container.h"

#include "boot/InitScreen.h"
#include "boot/SdkInitializer.h"
#include "boot/ServiceScreensBinding.h"
#include "data/LifeManager.h"
#include "data/LocalDataManager.h"
#include "data/LocalPacketManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TimerManager.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/tween/DOTween.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/GameSettings.h"
#include "frame/ResetRegistry.h"
#include "game/TutorialManager.h"
#include "lobby/LobbyModule.h"
#include "lobby/SequenceNotice.h"
#include "platform/AttributionProvider.h"
#include "platform/SocialLogin.h"
#include "services/ADMobManager.h"
#include "services/AdNetworkSetup.h"
#include "services/AnalyticsLog.h"
#include "services/CloudServiceSetup.h"
#include "services/FirebaseManager.h"
#include "services/StoreSetup.h"
#include "sound/SoundManager.h"
#include "ui/DecreaseHeartManager.h"

#include <exception>

// The casts matter: 1280 / 720 in whole numbers would be 1 instead of about 1.78. Taller screens
// give larger ratios, and one exactly at the limit gets the letterbox too.
bool Container::NeedsLetterBox(int nWidth_, int nHeight_) {
    return static_cast<float>(nHeight_) / static_cast<float>(nWidth_) >= LETTERBOX_RATIO;
}

void Container::Start() {
    ApplyLetterBox();
    StartRoutine(CoBoot());
}

void Container::ApplyLetterBox() {
    // The size is stored even without a letterbox object; otherwise Update would see a change in
    // every frame.
    _nScreenWidth = eng::Screen::width();
    _nScreenHeight = eng::Screen::height();
    if (goLetterBox) {
        goLetterBox->SetActive(NeedsLetterBox(_nScreenWidth, _nScreenHeight));
    }
}

eng::Routine Container::CoBoot() {
    co_await eng::NextFrame{};
    BindUserId();
    StartReporting();
    if (initScreen) {
        // Set before the screen is activated. The container is looked up when Retry is pressed, so
        // the lambda holds no pointer that could outlive this scene.
        initScreen->onRetry = [] { Container::Instance()->Reconnect(); };
        initScreen->gameObject()->SetActive(true);
        initScreen->PlayAni();
    }
    ServiceScreensBinding::Bind();
    AdNetworkSetup::Initialize();
    // The framework start outlives this scene (a retry reloads it): its callbacks hold us weakly.
    SdkInitializer::Instance()->Initialize(BindRef(this, &Container::OnNexoInitialize),
                                           BindRef(this, &Container::StopBoot));
}

void Container::BindUserId() {
    if (!eng::Platform::deviceIdProblem().empty()) {
        return; // no id to keep records under: the framework start stops with the reason
    }
    const std::string& userId = eng::Platform::deviceUniqueIdentifier();
    // These three get the same id, so one player's records are kept under one key.
    LocalPacketManager::Instance()->SetUID(userId);
    LocalDataManager::Instance()->SetUID(userId);
    PlayerPrefsManager::SetUID(userId);
    Debug::Log("user id bound: " + userId);
}

void Container::StartReporting() {
    if (eng::Platform::deviceIdProblem().empty()) {
        AnalyticsLog::Instance()->Start(eng::Platform::persistentDataPath(),
                                        GameSettings::Instance()->GetPositiveInt(
                                            "analytics.maxQueued", AnalyticsQueue::DEFAULT_MAX_REPORTS),
                                        AnalyticsLog::OptionsFromSettings());
    }
    // Attribution starts even without a usable device id, unlike the analytics above. The key and
    // the app id are set before Start.
    const GameSettings& settings = *GameSettings::Instance();
    const std::string strKey = settings.GetString("attribution.developerKey");
    platform::Attribution& attribution = platform::AttributionProvider::Current();
    attribution.SetDeveloperKey(strKey);
    attribution.SetAppId(settings.GetString("app.packageId"));
    attribution.Start(strKey, gameObject()->name());
}

void Container::OnNexoInitialize() {
    Debug::Log("boot: framework ready");
    StartRoutine(CoStartServices());
}

// Starts the services in order and gathers what goes wrong in strFault instead of letting an
// exception leave the coroutine. With a fault it ends in StopBoot, and neither the cloud setup nor
// the login is reached.
eng::Routine Container::CoStartServices() {
    std::string strFault;
    try {
        // Not waited for: the update offer and the reports' id come when they come.
        FirebaseManager::Initialize(
            [] { FirebaseManager::SetUserId(eng::Platform::deviceUniqueIdentifier()); });
        TimerManager::Instance()->SetInterval(1.0f);
        // The stored countdowns come back first (at once when the records are bound already).
        co_await eng::WaitUntil{[] {
            // Waiting for readiness alone would hang the boot when the restore fails, so a
            // reported failure ends the wait too.
            const TimerManager* timers = TimerManager::Instance();
            return timers->isReady() || !timers->restoreFailure().empty();
        }};
        // Comes after the wait, so the stored countdowns are back, or known to have failed, before
        // the life timer starts.
        LifeManager::Instance()->StartTimer(GameConfig::MAX_FREE_LIFE, LifeManager::CHARGE_SECONDS);
        SoundManager::Instance()->Initialize();
        UserInfo::Instance()->Initialize();
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
        LobbyModule::OnBoot();
        DecreaseHeartManager::Initialize();
        TutorialManager::Ask(TutorialManager::E_Type::THUMBNAIL);
    } catch (const std::exception& e) {
        strFault = std::string("a service did not start: ") + e.what();
        Debug::LogError(strFault);
    }
    // A failed restore throws nothing here: the services after the wait were still started, and
    // the failure is picked up now. An exception's text, if there is one, takes precedence.
    if (strFault.empty()) {
        strFault = TimerManager::Instance()->restoreFailure();
    }
    if (!strFault.empty()) {
        StopBoot(E_BootFailure::DAMAGED_FILES, strFault);
        co_return;
    }
    // A record that cannot be read is kept as it is; playing on would write defaults beside it.
    if (const std::string& unreadable = LocalDataManager::Instance()->readFailure(); !unreadable.empty()) {
        StopBoot(E_BootFailure::FOLDER_NOT_WRITABLE, unreadable);
        co_return;
    }
    Debug::Log("boot: services started");
    // Reads the kept token only: the boot never waits for the network.
    CloudServiceSetup::Configure();
    // The last asynchronous step: the lobby opens from this callback, not from the end of this
    // routine.
    platform::SocialLogin::Instance().Init(BindRef(this, &Container::OnInitFacebook));
}

void Container::OnInitFacebook() {
    if (_bBootStopped) {
        // A step already failed and the player was told: the error stays up until Retry or Quit.
        Debug::Log("boot: finished after it was stopped; the start screen stays");
        return;
    }
    platform::SocialLogin::Instance().ActivateApp();
    if (InitScreen* screen = initScreen.Get()) {
        eng::Destroy(screen->gameObject());
    }
    // Emptied at once, so a later StopBoot finds no screen and does not touch the destroyed one.
    initScreen.Reset();
    Debug::Log("boot: done, start screen removed");
    ADMobManager::Instance()->Initialize();
    StoreSetup::Start();
    OnInitLobby();
}

void Container::OnInitLobby() {
    SequenceNotice* notice = SequenceNotice::Instance();
    // Filled from this player's stored flags: a reconnect may have brought another player.
    notice->Reset();
    // An empty callback replaces whatever was set before, so nothing further runs when the notices
    // are through.
    notice->SetOnComplete({});
    notice->ShowBySequence();
}

void Container::StopBoot(E_BootFailure eFailure_, const std::string& strReason_) {
    // The failing step logged (and reported) the error itself.
    Debug::Log("boot stopped: " + strReason_);
    // Set even when there is no start screen, since OnInitFacebook relies on this flag alone.
    _bBootStopped = true;
    if (initScreen) {
        initScreen->ShowError(eFailure_);
    }
}

void Container::Update() {
    // A window may change shape at any time; the letterbox follows.
    if (eng::Screen::width() != _nScreenWidth || eng::Screen::height() != _nScreenHeight) {
        ApplyLetterBox();
    }
    if (eng::Input::BackKeyDown()) {
        ContainerRouting::Instance()->HandleBackKey();
    }
}

void Container::ShowQuitPopup() {
    // Quit is passed as a callback; when it runs is up to AskToQuit.
    ContainerRouting::Instance()->AskToQuit([] { eng::Application::Quit(); });
}

void Container::OnApplicationFocus(bool hasFocus) {
    HandleFocus(hasFocus);
}

void Container::OnApplicationPause(bool paused) {
    HandleFocus(!paused);
}

// Focus and pause events meet in one flag, so a change reported twice acts once: focus false
// followed by pause true gives a single HandleFocusLoss, as the second call finds the flag already
// false. Regaining focus only updates the flag.
void Container::HandleFocus(bool bFocus_) {
    if (bFocus_ == _bFocus) {
        return;
    }
    _bFocus = bFocus_;
    if (!bFocus_) {
        ContainerRouting::Instance()->HandleFocusLoss();
    }
}

void Container::Reconnect() {
    StartRoutine(CoReconnect());
}

// Lets three frames pass, then switches the camera off before anything is torn down, so this
// camera does not draw the half-reset state. The registered state is reset before the scene is
// loaded, so the new scene does not start on the old player's data.
eng::Routine Container::CoReconnect() {
    for (int frame = 0; frame < 3; ++frame) {
        co_await eng::NextFrame{};
    }
    if (uiCamera) {
        uiCamera->SetEnabled(false);
    }
    ResetRegistry::Instance()->ResetAll();
    if (goContainerBindingList) {
        eng::Destroy(goContainerBindingList.Get());
    }
    eng::SceneManager::LoadScene("Reconnect");
}
