#pragma once

#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "frame/GameSettings.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

namespace boot_test {

/// A device whose locale is `locale` and whose data folder is `data`, over the package the build made.
inline void InstallPackagePlatform(const std::string& locale, const std::filesystem::path& data) {
    ASSERT_TRUE(test_support::InstallPlatform(data, GLINTRA_PACKAGE_DIR, locale));
}

/// The bundle manager told where the package's content is, as the program tells it.
inline void ConfigureContent() {
    GameSettings settings;
    ASSERT_TRUE(settings.Load(GLINTRA_PACKAGE_DIR, {}));
    AssetBundleManager::Configure(ContentEnvironment::FromSettings(
        settings, eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
}

/// The real "Container" scene over the package the build made (pictures, sounds, bundles), on a device
/// whose locale is `Locale()` and whose data folder is `DataFolder()`.
class RealContainerScene : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPackagePlatform(Locale(), DataFolder());
        ConfigureContent();
        ContainerScene::Register();
        ReconnectScene::Register();
    }
    void TearDown() override { eng::Screen::SetSize(720, 1280); }

    [[nodiscard]] virtual std::string Locale() const { return "en_US.UTF-8"; }
    // A good boot removes the start screen once it is done; a stopped one keeps it, so a test that looks
    // at the start screen stops the boot first (its error panel covers only the lower part).
    [[nodiscard]] static bool StartScreenShown() {
        return Container::HasInstance() && Container::Instance()->initScreen &&
               Container::Instance()->initScreen->gameObject()->activeInHierarchy();
    }
    // Steps only until the boot shows the start screen: a boot whose update finishes between two frames
    // (a loaded machine) may remove it a few frames later.
    void WaitForTheStartScreen() {
        for (int frame = 0; frame < 10 && !StartScreenShown(); ++frame) {
            test.StepFrames(1);
        }
        ASSERT_TRUE(StartScreenShown());
    }
    // A good boot may finish in the frame that shows the start screen (its update is quick), so a test
    // that looks at the start screen stops the boot before it begins; the error panel covers only the
    // lower part.
    void HoldOnTheStartScreen() {
        test.StepFrames(1); // the scene is built
        ASSERT_TRUE(Container::HasInstance());
        Container::Instance()->StopBoot(E_BootFailure::NO_CONNECTION, "held on the start screen for a test");
        WaitForTheStartScreen();
    }
    [[nodiscard]] virtual std::filesystem::path DataFolder() const { return test.TempDir() / "data"; }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

} // namespace boot_test
