/*
 * Runs the start balloon's advertisement path from tap to outcome. The fixture puts a sandbox ad
 * network and an event recorder in place, opens level 1 and selects its first group, so that each
 * test begins with the balloon on screen and an advertisement loaded. One test lets the countdown
 * end before closing the panel and expects a heart spent and the game entered; the other closes it
 * at once and expects neither. Settings, network and hooks are set before the ad manager
 * initializes, and teardown takes them away before the lobby goes down.
 */
#include "LobbyFixture.h"

#include "data/LifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "platform/AdNetworkProvider.h"
#include "platform/SandboxAdNetwork.h"
#include "services/ADMobManager.h"
#include "services/AdPanel.h"
#include "services/AdPanelPresenter.h"
#include "services/RewardAD.h"
#include "services/ServiceScreens.h"

#include <chrono>
#include <thread>

namespace {

/// The picture screen of level 1 with its group selected, over the sandbox ad network (ads of one
/// second); the analytics events the screen logs are recorded.
class StartBalloonAdTest : public lobby_test::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        MainThread::Instance();
        GameSettings::Instance()->Set("ads.rewardUnitIds", {"test-reward-unit"});
        GameSettings::Instance()->Set("ads.interstitialUnitIds", {"test-interstitial-unit"});
        auto network = std::make_shared<platform::SandboxAdNetwork>();
        platform::SandboxAdBehaviour behaviour;
        // No load delay, so setup does not wait on it; the one second of watching is the limit the
        // tests step past or stay short of.
        behaviour.nLoadSeconds = 0.0f;
        behaviour.nWatchSeconds = 1.0f;
        network->SetBehaviour(behaviour);
        network->SetPresenter(std::make_shared<AdPanelPresenter>());
        platform::AdNetworkProvider::Use(network);
        ServiceScreens::Hooks hooks;
        // The hook captures this fixture, so TearDown has to unbind it before the fixture is
        // destroyed.
        hooks.onLogEvent = [this](const std::string& strName_, const ServiceScreens::Parameter& param_) {
            listEvent.emplace_back(strName_, param_);
        };
        ServiceScreens::Instance()->Bind(std::move(hooks));
        ADMobManager::Instance()->Initialize();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded advertisement and a non-null balloon.
        ASSERT_TRUE(StepUntil([] { return ADMobManager::Instance()->rewardUnit(0)->isLoaded(); }));

        ASSERT_TRUE(driver.Tap(Map()->arrLevelThumb[0]->buttonStart.Get()));
        test.StepSeconds(3.5); // the opening and the spread
        ASSERT_TRUE(driver.Tap(PixelManager::Instance()->pixelGroupList().front()->buttonThumbnail.Get()));
        balloon = Map()->pixelLobby->startBalloon.Get();
        ASSERT_TRUE(balloon->gameObject()->activeInHierarchy());
    }
    void TearDown() override {
        ADMobManager::Instance()->Reset();
        ServiceScreens::Instance()->Unbind();
        platform::AdNetworkProvider::Use(nullptr);
        LobbyFixture::TearDown();
    }

    // Waits on real time while stepping frames: the millisecond of sleep leaves room for work
    // outside the frame loop, and five seconds bound the wait. The condition is checked first, so
    // one that already holds costs no frame.
    bool StepUntil(const std::function<bool()>& condition_) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition_()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    [[nodiscard]] AdPanel* Panel() const { return driver.Find<AdPanel>("AdPanel"); }
    /// Taps the advertisement start and waits for the house advertisement.
    void WatchStart() {
        ASSERT_TRUE(driver.Tap(balloon->buttonJump.Get()));
        ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    }

    PixelLobbyStartBalloon* balloon = nullptr;
    std::vector<std::pair<std::string, ServiceScreens::Parameter>> listEvent;
};

using Event = std::pair<std::string, ServiceScreens::Parameter>;

TEST_F(StartBalloonAdTest, AWatchedAdvertisementStartsTheGroupForOneHeart) {
    WatchStart();
    EXPECT_EQ(listEvent, (std::vector<Event>{{"AD", {{"reward", "start_balloon"}}}}));
    // 1.2 seconds passes the 1.0 second watch time set in SetUp, so closing the panel now counts
    // as watched.
    test.StepSeconds(1.2); // the countdown
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    // Waits for any drop in hearts; the next check then pins it to exactly one.
    ASSERT_TRUE(StepUntil([] { return LifeManager::Instance()->currentLife() < GameConfig::MAX_FREE_LIFE; }));
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE - 1);
    test.StepSeconds(3.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
}

TEST_F(StartBalloonAdTest, AnAdvertisementClosedEarlyStartsNothing) {
    WatchStart();
    // Closed without stepping the countdown, so the one second of watching is not reached.
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([this] { return Panel() == nullptr; }));
    // A further second lets a late heart charge or change of place show up before the checks that
    // neither happened.
    test.StepSeconds(1.0);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(listEvent.size(), 1u) << "the event is logged at the tap, watched or not";
}

} // namespace
