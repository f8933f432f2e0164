#pragma once

#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/UserInfo.h"
#include "data/tables/TableTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "game/Game.h"
#include "game/GameModule.h"
#include "game/InGamePixel.h"
#include "game/PackagePictures.h"
#include "game/PixelColorDataManager.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "game/TutorialsSeen.h"
#include "support/ModuleScene.h"
#include "support/TestPlatform.h"
#include "ui/CommonResourceBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game_test {

/// A picture of `nWidth_` × `nHeight_` cells whose first `nOpaque_` cells are opaque, in a few colours.
inline PixelColorData MakePicture(int nWidth_, int nHeight_, int nOpaque_) {
    PixelColorData data;
    data.w = nWidth_;
    data.h = nHeight_;
    for (int i = 0; i < nWidth_ * nHeight_; ++i) {
        const float shade = static_cast<float>(i % 5) / 4.0f;
        data.colors.push_back(eng::Color(shade, 0.3f, 1.0f - shade, i < nOpaque_ ? 1.0f : 0.0f));
    }
    return data;
}

/// The game folder installed into a small scene of its own over the real engine: the shared art, the
/// routing, the shipped tables and pictures, and a user bound to the local records.
class GameFixture : public ::testing::Test {
protected:
    static constexpr const char* SCENE = "GameTest";
    static constexpr int LEVEL = 1;
    /// Levels used for pictures made in code.
    static constexpr int MADE_LEVEL = 900;

    void SetUp() override {
        (void)test_support::InstallPlatform(test.TempDir() / "data", GLINTRA_PACKAGE_DIR);
        Debug::StartRun({});
        LocalDataManager::Instance()->SetUID("abc");
        PlayerPrefsManager::SetUID("abc");
        game_test::MarkTutorialsSeen();
        table_test::ServeTexts([](const std::string& name) {
            return std::isdigit(static_cast<unsigned char>(name[0])) ? ReadPackagePicture(name)
                                                                     : table_test::ReadShippedTable(name);
        });
        test_support::RegisterModuleScene(SCENE,
                                          [](ModuleContext& context) { GameModule::Install(context); });
        eng::SceneManager::LoadScene(SCENE);
        test.StepFrames(2);
        // The tables live on a scene object, so they load into the built scene, as the boot loads them.
        bool loaded = false;
        TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded);
        UserInfo::Instance()->Initialize();
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
    }
    void TearDown() override {
        table_test::StopServingTexts();
        PixelColorDataManager::Instance()->Clear();
        LocalDataManager::Instance()->Reset();
        PlayerPrefsManager::Reset();
    }

    /// Opens a level's picture as the picture screen does: rebuilt from its record, else made anew.
    static PixelManager* Open(int nLevel_) {
        PixelManager* model = PixelManager::Instance();
        if (!model->OpenSaveData(nLevel_)) {
            model->CreateBrandNew(nLevel_);
        }
        return model;
    }
    /// Opens a picture made in code under `MADE_LEVEL`.
    PixelManager* OpenMade(int nWidth_, int nHeight_, int nOpaque_) {
        PixelColorDataManager::Instance()->Put(MADE_LEVEL, MakePicture(nWidth_, nHeight_, nOpaque_));
        return Open(MADE_LEVEL);
    }
    /// Steps until every group has spread into its thumbnail.
    void FinishSpread() { test.StepSeconds(3.0); }

    /// Shows the tile game for a list of pixels, ready for the first tap.
    Game* ShowGame(const std::vector<Pixel*>& pixels_, bool bReady_ = true) {
        Game* game = Game::Instance();
        PixelGroup* group = PixelManager::Instance()->pixelGroupList().front();
        game->Show(pixels_, group->arrImagePixel, group->index());
        if (bReady_) {
            game->SetReady();
        }
        return game;
    }
    /// The column of the lowest tile.
    static int Lowest() { return Game::Instance()->usePixelList().front()->typeIndex(); }

    /// Presses and releases a key over two frames, as a player would.
    void PressKey(eng::KeyCode key_) {
        auto& input = test.engine().GetSystem<eng::InputSystem>();
        input.QueueKeyDown(key_);
        test.StepFrames(1);
        input.QueueKeyUp(key_);
        test.StepFrames(1);
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

} // namespace game_test
