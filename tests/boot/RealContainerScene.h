#pragma once

#include "boot/ContainerScene.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "frame/GameSettings.h"

#include <gtest/gtest.h>

namespace boot_test {

/// The real "Container" scene over the package the build made (pictures, sounds, bundles), on a device
/// whose locale is `Locale()` and whose data folder is `DataFolder()`.
class RealContainerScene : public ::testing::Test {
protected:
    void SetUp() override {
        const eng::Environment environment = eng::Environment::FromVariables({{"LANG", Locale()}});
        eng::PlatformPaths paths = eng::PlatformPaths::Resolve(environment, test.TempDir() / "glintra");
        ASSERT_TRUE(paths.SetPersistentDataPath(DataFolder()));
        paths.SetPackagePath(GLINTRA_PACKAGE_DIR);
        eng::Platform::Install(std::move(paths), eng::DeviceInfo::Detect(environment, DataFolder()));
        GameSettings settings;
        ASSERT_TRUE(settings.Load(GLINTRA_PACKAGE_DIR, {}));
        AssetBundleManager::Configure(
            ContentEnvironment::FromSettings(settings, eng::Platform::paths(),
                                             [] { return &PlayerPrefsManager::Store(); }));
        ContainerScene::Register();
        ReconnectScene::Register();
    }
    void TearDown() override { eng::Screen::SetSize(720, 1280); }

    [[nodiscard]] virtual std::string Locale() const { return "en_US.UTF-8"; }
    [[nodiscard]] virtual std::filesystem::path DataFolder() const { return test.TempDir() / "data"; }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

} // namespace boot_test
