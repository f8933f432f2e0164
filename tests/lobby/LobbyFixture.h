#pragma once

#include "data/FontManager.h"
#include "data/LifeManager.h"
#include "data/LocalDataManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/TimerManager.h"
#include "data/UserInfo.h"
#include "data/tables/TableTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "game/Game.h"
#include "game/GameModule.h"
#include "game/InGamePixel.h"
#include "game/PackagePictures.h"
#include "game/PixelColorDataManager.h"
#include "game/TutorialsSeen.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyModule.h"
#include "lobby/WorldMap.h"
#include "popups/PopupsModule.h"
#include "sound/SoundManager.h"
#include "support/ModuleScene.h"
#include "support/TestPlatform.h"
#include "ui/CommonResourceBuilder.h"
#include "ui/DecreaseHeartManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace lobby_test {

/// The game, lobby and popups folders installed into a scene of their own over the real engine, with the
/// shipped tables and pictures, a bound user, hearts, sound and the boot's world-map step, as the container
/// boots them. `Prepare` may set the player's progress before the world map is filled.
class LobbyFixture : public ::testing::Test {
protected:
    static constexpr const char* SCENE = "LobbyTest";

    void SetUp() override {
        (void)test_support::InstallPlatform(test.TempDir() / "data", GLINTRA_PACKAGE_DIR);
        Debug::StartRun({});
        LocalDataManager::Instance()->SetUID("abc");
        PlayerPrefsManager::SetUID("abc");
        game_test::MarkTutorialsSeen();
        game_test::ServeTablesAndPictures();
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        test_support::RegisterModuleScene(SCENE, [this](ModuleContext& context) {
            GameModule::Install(context);
            LobbyModule::Install(context);
            PopupsModule::Install(context);
            InstallMore(context);
        });
        eng::SceneManager::LoadScene(SCENE);
        test.StepFrames(2);
        bool loaded = false;
        TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded);
        FontManager::Instance()->Initialize();
        TimerManager::Instance()->SetInterval(1.0f);
        LifeManager::Instance()->StartTimer(GameConfig::MAX_FREE_LIFE, LifeManager::CHARGE_SECONDS);
        UserInfo::Instance()->Initialize();
        SoundManager::Instance()->Initialize();
        Prepare();
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
        LobbyModule::OnBoot();
        DecreaseHeartManager::Initialize();
        test.StepFrames(3);
    }
    void TearDown() override {
        table_test::StopServingTexts();
        PixelColorDataManager::Instance()->Clear();
        LocalDataManager::Instance()->Reset();
        PlayerPrefsManager::Reset();
        LocalizationManager::Instance()->Reset(); // a test may choose another language
    }
    /// Folders installed after the game, the lobby and the popups (none by default).
    virtual void InstallMore(ModuleContext& /*context_*/) {}
    /// Progress set before the map is filled (a fresh player by default).
    virtual void Prepare() {}

    static WorldMap* Map() { return Lobby::Instance()->worldMap.Get(); }
    bool StepUntil(const std::function<bool()>& condition_) { return test.StepUntil(condition_); }
    /// Taps the lowest tile's column until the running tile game is cleared.
    void TapTheRightColumnsToTheClear() {
        Game* game = Game::Instance();
        while (game->eState() != Game::E_State::CLEAR && !game->usePixelList().empty()) {
            const int column = game->usePixelList().front()->typeIndex();
            ASSERT_TRUE(driver.Tap(game->arrButton[static_cast<std::size_t>(column)].Get()));
        }
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

} // namespace lobby_test
