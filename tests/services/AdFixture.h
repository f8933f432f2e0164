#pragma once

#include "data/localization/LocalizationTestSupport.h"
#include "engine/testing/SceneDriver.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "platform/AdNetworkProvider.h"
#include "platform/SandboxAdNetwork.h"
#include "services/ADMobManager.h"
#include "services/AdPanel.h"
#include "services/AdPanelPresenter.h"
#include "services/ServiceScreens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace services_test {

/// The sandbox network, counting the ads it makes (one per load request).
class CountingSandbox : public platform::SandboxAdNetwork {
public:
    std::shared_ptr<platform::Ad> CreateAd(platform::E_AdFormat eFormat_, const std::string& strUnitId_,
                                           platform::AdEvents events_) override {
        ++nCreated;
        return SandboxAdNetwork::CreateAd(eFormat_, strUnitId_, std::move(events_));
    }
    std::atomic<int> nCreated{0};
};

/// What the services asked of the screens, recorded.
struct ScreensRecord {
    std::vector<ServiceScreens::E_Cover> listCover;
    std::vector<int> listMessageId;
    std::function<void()> onMessageButton;
    std::vector<int> listQuestionId;
    std::function<void()> onQuestionCancel;
    std::function<void()> onQuestionOk;
    std::function<void()> onQuestionClose;
    bool bMusicMuted = false;
    int nMuteChanges = 0;
    std::vector<std::pair<std::string, ServiceScreens::Parameter>> listEvent;

    [[nodiscard]] bool Covered(ServiceScreens::E_Cover eCover_) const {
        return std::find(listCover.begin(), listCover.end(), eCover_) != listCover.end();
    }
};

/// The ads manager over the real sandbox network (answering at once, ads of one second) and the kit's
/// house advertisement, in an engine with fonts; the screens' side is recorded.
class AdFixture : public localization_test::LocalizationFixture {
protected:
    static constexpr float WATCH_SECONDS = 1.0f;
    static constexpr const char* REWARD_ID = "test-reward-unit";
    static constexpr const char* INTERSTITIAL_ID = "test-interstitial-unit";

    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(table_test::LoadShippedTables());
        MainThread::Instance();
        GameSettings::Instance()->Set("ads.rewardUnitIds", {REWARD_ID});
        GameSettings::Instance()->Set("ads.interstitialUnitIds", {INTERSTITIAL_ID});
        network = std::make_shared<CountingSandbox>();
        network->SetPresenter(std::make_shared<AdPanelPresenter>());
        Behave(platform::SandboxAdBehaviour::E_Load::FILL);
        platform::AdNetworkProvider::Use(network);
        BindRecordingScreens();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        ADMobManager::Instance()->Reset();
        ServiceScreens::Instance()->Unbind();
        platform::AdNetworkProvider::Use(nullptr);
        LocalizationFixture::TearDown();
    }

    void Behave(platform::SandboxAdBehaviour::E_Load eLoad_, bool bShowFails_ = false,
                float nLoadSeconds_ = 0.0f) {
        platform::SandboxAdBehaviour behaviour;
        behaviour.eLoad = eLoad_;
        behaviour.bShowFails = bShowFails_;
        behaviour.nLoadSeconds = nLoadSeconds_;
        behaviour.nWatchSeconds = WATCH_SECONDS;
        network->SetBehaviour(behaviour);
    }

    void BindRecordingScreens() {
        ServiceScreens::Hooks hooks;
        hooks.onRaiseCover = [this](ServiceScreens::E_Cover eCover_, float) {
            record.listCover.push_back(eCover_);
        };
        hooks.onLowerCover = [this](ServiceScreens::E_Cover eCover_) {
            std::erase(record.listCover, eCover_);
        };
        hooks.onShowMessageId = [this](int nTextId_, ServiceScreens::Action onButton_) {
            record.listMessageId.push_back(nTextId_);
            record.onMessageButton = std::move(onButton_);
        };
        hooks.onAskQuestion = [this](int nTextId_, ServiceScreens::Action onCancel_,
                                     ServiceScreens::Action onOk_, ServiceScreens::Action onClose_) {
            record.listQuestionId.push_back(nTextId_);
            record.onQuestionCancel = std::move(onCancel_);
            record.onQuestionOk = std::move(onOk_);
            record.onQuestionClose = std::move(onClose_);
        };
        hooks.isMusicMuted = [this] { return record.bMusicMuted; };
        hooks.onSetMusicMuted = [this](bool bMuted_) {
            record.bMusicMuted = bMuted_;
            ++record.nMuteChanges;
        };
        hooks.onLogEvent = [this](const std::string& strName_, const ServiceScreens::Parameter& param_) {
            record.listEvent.emplace_back(strName_, param_);
        };
        ServiceScreens::Instance()->Bind(std::move(hooks));
    }

    /// The network answers from its own thread, which the engine's StepUntil gives real time.
    bool StepUntil(const std::function<bool()>& condition_) { return test.StepUntil(condition_); }
    /// Lets queued main-thread work drain without waiting for anything in particular.
    void Settle() {
        for (int nFrame = 0; nFrame < 20; ++nFrame) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Initialises the manager and waits for its first ads.
    void InitializeLoaded() {
        ADMobManager::Instance()->Initialize();
        ASSERT_TRUE(StepUntil([] {
            ADMobManager* ads = ADMobManager::Instance();
            return ads->rewardUnit(0)->isLoaded() && ads->interstitialUnit(0)->isLoaded();
        }));
    }
    [[nodiscard]] AdPanel* Panel() const { return driver.Find<AdPanel>("AdPanel"); }

    /// A callback that counts its runs and checks it runs on the main thread.
    std::function<void()> Counter(int& nCount_) {
        return [this, &nCount_] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++nCount_;
        };
    }

    std::shared_ptr<CountingSandbox> network;
    ScreensRecord record;
    std::thread::id mainThread;
    eng::testing::SceneDriver driver{test};
};

} // namespace services_test
