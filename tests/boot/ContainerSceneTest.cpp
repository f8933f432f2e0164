#include "RealContainerScene.h"

#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/JsonManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/UserInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"
#include "ui/CommonResource.h"
#include "ui/art/Theme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using boot_test::RealContainerScene;

TEST_F(RealContainerScene, BootsToTheStartScreenWithTheSharedArt) {
    eng::Screen::SetSize(1080, 2340);
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    test.StepFrames(3);
    Container* container = Container::Instance();
    ASSERT_TRUE(container->initScreen);
    EXPECT_TRUE(container->initScreen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(container->goLetterBox->activeSelf()) << "a 1080 x 2340 screen is taller than the design";
    EXPECT_FALSE(container->initScreen->IsShowingError());

    const CommonResource* resource = CommonResource::Instance();
    EXPECT_GE(resource->arrPixelResource.size(), 50u);
    for (const auto& picture : resource->arrPixelResource) {
        ASSERT_TRUE(picture);
        EXPECT_LE(std::max(picture->Texture()->Width(), picture->Texture()->Height()), 48);
    }
    ASSERT_GE(resource->arrButtonSkin.size(), 9u);
    for (const ButtonSkinInfo& skin : resource->arrButtonSkin) {
        EXPECT_FALSE(skin.audioClip.empty());
    }
    EXPECT_TRUE(resource->prefabDecreaseHeart.IsSet());
}

TEST_F(RealContainerScene, BootCopiesTheBundleSetAndMapsItsAssets) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    // The copy reads the package on the request worker; give it frames (and real time) to finish.
    for (int frame = 0; frame < 600 && !JsonManager::Instance()->HasTextAssetSource(); ++frame) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(Container::Instance()->initScreen->IsShowingError());
    EXPECT_TRUE(std::filesystem::exists(test.TempDir() / "data" / "JsonData"));
    ASSERT_TRUE(JsonManager::Instance()->HasTextAssetSource());
    const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetAssetBundleName("1"), "picture1");
    // The tables followed the bundles, set the frame rate and let the services start.
    test.StepFrames(2);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(TableManager::Instance()->Get<Table_configRow>(Table_configRow::TARGET_FRAME)->value, 60);
    EXPECT_TRUE(UserInfo::Instance()->buttonSkin().Owns(0));
    const auto skinRecord = test.TempDir() / "data" / "localdata" /
                            ("uid_" + eng::Platform::deviceUniqueIdentifier()) / "data" / "MyButtonSkin.dat";
    EXPECT_TRUE(std::filesystem::exists(skinRecord)) << skinRecord;
}

TEST_F(RealContainerScene, AStoppedBootShowsItsPanelOnScreen) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    test.StepFrames(60); // past the start screen's fade-in
    Container::Instance()->StopBoot(E_BootFailure::NO_CONNECTION, "test failure");
    const auto shot = test.TempDir() / "stopped.png";
    ASSERT_TRUE(driver.SaveScreenshot(shot.string(), 720, 1280));
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot.string());
    ASSERT_NE(image, nullptr);
    // A point of the error panel beside its message, at design (-300, -300): the panel's cream.
    const eng::Color32 panel = image->GetPixel32(360 - 300, 640 - 300);
    const eng::Color32 cream = eng::Color32::From(art::Theme::PANEL);
    EXPECT_NEAR(panel.r, cream.r, 8);
    EXPECT_NEAR(panel.g, cream.g, 8);
    EXPECT_NEAR(panel.b, cream.b, 8);
}

TEST_F(RealContainerScene, RetryOnTheStartScreenRestartsTheBoot) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    test.StepFrames(3);
    eng::Ref<Container> first = Container::Instance();
    first->StopBoot(E_BootFailure::NO_CONNECTION, "test failure");
    ASSERT_TRUE(driver.Tap(first->initScreen->buttonRetry.Get()));
    test.StepFrames(10);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Container::HasInstance());
    EXPECT_FALSE(Container::Instance()->initScreen->IsShowingError());
    EXPECT_TRUE(NexoSDK::HasInstance());
}

} // namespace
