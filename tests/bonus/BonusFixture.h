#pragma once

#include "bonus/BonusModule.h"
#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "bonus/RewardedAdLink.h"
#include "bonus/ShowerGamePixel.h"
#include "data/FontManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/UserInfo.h"
#include "data/tables/TableTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "frame/Utility.h"
#include "game/GameModule.h"
#include "game/PackagePictures.h"
#include "game/PixelColorDataManager.h"
#include "game/TutorialsSeen.h"
#include "popups/PopupManager.h"
#include "popups/PopupShowerGameClear.h"
#include "popups/PopupShowerGamePause.h"
#include "popups/PopupsModule.h"
#include "support/ModuleScene.h"
#include "support/TestPlatform.h"
#include "ui/CommonResourceBuilder.h"

#include <gtest/gtest.h>

#include <cctype>

namespace bonus_test {

/// Hands the back key and a loss of focus to the routing, as the container does.
class ContainerInput : public eng::Behaviour {
protected:
    void Update() override {
        if (eng::Input::BackKeyDown()) {
            ContainerRouting::Instance()->HandleBackKey();
        }
    }
    void OnApplicationFocus(bool bFocus_) override {
        if (!bFocus_) {
            ContainerRouting::Instance()->HandleFocusLoss();
        }
    }
};

/// The game, popups and bonus folders installed into a small scene over the real engine, with the shipped
/// tables, a picture made in code and a user bound to the local records.
class BonusFixture : public ::testing::Test {
protected:
    static constexpr const char* SCENE = "BonusTest";
    static constexpr int MADE_LEVEL = 900;
    /// Long enough for a popup's open or close animation.
    static constexpr double ANIMATION_SECONDS = 0.5;

    void SetUp() override {
        (void)test_support::InstallPlatform(test.TempDir() / "data", GLINTRA_PACKAGE_DIR);
        Debug::StartRun({});
        LocalDataManager::Instance()->SetUID("abc");
        PlayerPrefsManager::SetUID("abc");
        game_test::MarkTutorialsSeen();
        Utility::SeedRandom(17);
        table_test::ServeTexts([](const std::string& name) {
            return std::isdigit(static_cast<unsigned char>(name[0])) ? game_test::ReadPackagePicture(name)
                                                                     : table_test::ReadShippedTable(name);
        });
        test_support::RegisterModuleScene(SCENE, [](ModuleContext& context) {
            context.bindingList->gameObject()->AddComponent<ContainerInput>();
            GameModule::Install(context);
            PopupsModule::Install(context);
            BonusModule::Install(context);
        });
        eng::SceneManager::LoadScene(SCENE);
        test.StepFrames(2);
        // The font manager lives in the scene, as the boot's does.
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
        bool loaded = false;
        TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded);
        UserInfo::Instance()->Initialize();
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
        PixelColorDataManager::Instance()->Put(MADE_LEVEL, Picture());
    }
    void TearDown() override {
        RewardedAdLink::Instance()->delegateShowRewardAD = nullptr;
        table_test::StopServingTexts();
        PixelColorDataManager::Instance()->Clear();
        LocalDataManager::Instance()->Reset();
        PlayerPrefsManager::Reset();
    }

    /// A 4 × 4 picture: its first cell clear, then red, a half-clear cell, green, then blue and more.
    static PixelColorData Picture() {
        PixelColorData data;
        data.w = 4;
        data.h = 4;
        for (int i = 0; i < 16; ++i) {
            data.colors.push_back(i == 0   ? eng::Color(0, 0, 0, 0)
                                  : i == 2 ? eng::Color(1, 1, 0, 0.25f)
                                           : eng::Color(static_cast<float>(i) / 16.0f, 0.5f, 0.2f, 1.0f));
        }
        return data;
    }

    static PixelShowerGame& stage() { return *PixelShowerGame::Instance(); }
    static PixelReceiver& receiver() { return *stage().pixelReceiver.Get(); }
    static ContainerRouting& routing() { return *ContainerRouting::Instance(); }

    /// Shows a stage in the made picture's colours and waits for the hint (READY).
    void ShowReady() {
        BonusModule::OpenBonus(MADE_LEVEL);
        test.StepSeconds(PixelShowerGame::HINT_DELAY + 0.05);
        ASSERT_EQ(stage().eState(), PixelShowerGame::E_State::READY);
    }
    /// The screen point of a point of the stage (design units from its centre).
    static eng::Vector2 ScreenAt(float nX_, float nY_) { return eng::Screen::CanvasToScreen({nX_, nY_}); }
    /// Presses in the ground band, as the first touch of a stage.
    void Touch(float nX_ = 0.0f) { driver.TapAt(ScreenAt(nX_, PixelReceiver::HOME_Y - 30)); }

    /// Pool pixels falling now, with their local heights.
    static std::vector<float> FallingHeights() {
        std::vector<float> heights;
        for (ShowerGamePixel* pixel : stage().pixelPool()) {
            if (pixel->IsShowSelf() && pixel->isMoving()) {
                heights.push_back(pixel->cachedTransform()->localPosition().y);
            }
        }
        return heights;
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

} // namespace bonus_test
