#pragma once

#include "PopupFixture.h"
#include "data/LifeManager.h"
#include "data/UserInfo.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "game/InGamePixel.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/LobbyFixture.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "platform/AdNetworkProvider.h"
#include "platform/SandboxAdNetwork.h"
#include "services/ADMobManager.h"
#include "services/AdPanel.h"
#include "services/AdPanelPresenter.h"

#include <chrono>
#include <thread>

namespace popup_test {

/// The game, the lobby and the popups as the container installs them, the back key routed, and the
/// advertising manager over the sandbox network (ads that answer at once and can be closed with their
/// reward after one second). Level 1 is one group, played from the world map through taps.
class ResultPopupFixture : public lobby_test::LobbyFixture {
protected:
    static constexpr float WATCH_SECONDS = 1.0f;

    void InstallMore(ModuleContext& context_) override {
        context_.bindingList->gameObject()->AddComponent<BackKeyRouter>();
    }
    void SetUp() override {
        LobbyFixture::SetUp();
        // The font manager lives in the scene, as the boot's does.
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
        MainThread::Instance();
        GameSettings::Instance()->Set("ads.rewardUnitIds", {"test-reward-unit"});
        GameSettings::Instance()->Set("ads.interstitialUnitIds", {"test-interstitial-unit"});
        auto network = std::make_shared<platform::SandboxAdNetwork>();
        network->SetPresenter(std::make_shared<AdPanelPresenter>());
        platform::SandboxAdBehaviour behaviour;
        behaviour.nLoadSeconds = 0.0f;
        behaviour.nWatchSeconds = WATCH_SECONDS;
        network->SetBehaviour(behaviour);
        platform::AdNetworkProvider::Use(network);
        ADMobManager::Instance()->Initialize();
        ASSERT_TRUE(StepUntil([] { return ADMobManager::Instance()->rewardUnit(0)->isLoaded(); }));
    }
    void TearDown() override {
        ADMobManager::Instance()->Reset();
        platform::AdNetworkProvider::Use(nullptr);
        LobbyFixture::TearDown();
    }

    /// From the world map into the tile game for level 1's group, ready for the first tap.
    Game* EnterGame() {
        PixelLobby* screen = Map()->pixelLobby.Get();
        EXPECT_TRUE(driver.Tap(Map()->arrLevelThumb[0]->buttonStart.Get()));
        test.StepSeconds(3.5); // the picture opens and spreads
        EXPECT_TRUE(driver.Tap(Group()->buttonThumbnail.Get()));
        EXPECT_TRUE(driver.Tap(screen->startBalloon->buttonStart.Get()));
        test.StepSeconds(3.0); // heart animation, curtain, thumbnail flight
        Game* game = Game::Instance();
        EXPECT_EQ(game->eState(), Game::E_State::READY);
        return game;
    }
    static PixelGroup* Group() { return PixelManager::Instance()->pixelGroupList().front(); }
    static int LowestColumn() { return Game::Instance()->usePixelList().front()->typeIndex(); }
    void TapColumn(int nColumn_) {
        ASSERT_TRUE(driver.Tap(Game::Instance()->arrButton[static_cast<std::size_t>(nColumn_)].Get()));
    }
    /// Takes every tile; the clear popup opens half a second later and plays its opening.
    void ClearGame() {
        Game* game = Game::Instance();
        while (game->eState() != Game::E_State::CLEAR && !game->usePixelList().empty()) {
            TapColumn(LowestColumn());
        }
        test.StepSeconds(1.0);
    }
    /// One good tap (the clock starts), then a wrong one; the fail popup opens after the red flash.
    void FailGame() {
        if (Game::Instance()->eState() == Game::E_State::READY) {
            TapColumn(LowestColumn());
        }
        TapColumn((LowestColumn() + 1) % 4);
        test.StepSeconds(2.0);
        ASSERT_EQ(Game::Instance()->eState(), Game::E_State::FAIL);
    }
    /// Watches the advertisement on screen to its reward and closes it.
    void WatchAd() {
        AdPanel* panel = driver.Find<AdPanel>("AdPanel");
        ASSERT_NE(panel, nullptr) << "no advertisement shows";
        test.StepSeconds(WATCH_SECONDS + 0.1);
        ASSERT_TRUE(driver.Tap(panel->buttonClose.Get()));
        ASSERT_TRUE(StepUntil([this] { return driver.Find<AdPanel>("AdPanel") == nullptr; }));
        for (int nFrame = 0; nFrame < 20; ++nFrame) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        test.StepSeconds(ANIMATION_SECONDS);
    }
    static void SetLife(int nLife_) {
        LifeManager* life = LifeManager::Instance();
        life->Decrease(life->currentLife());
        life->Increase(nLife_);
    }
    template <typename T> static T* Shown(E_Resource eResource_) {
        return PopupManager::Instance()->IsShow(eResource_) ? PopupManager::Instance()->Get<T>(eResource_)
                                                            : nullptr;
    }

    static constexpr double ANIMATION_SECONDS = 0.5;
};

} // namespace popup_test
