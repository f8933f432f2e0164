/*
 * Boots the real container scene over a private copy of the built package in which the level
 * bundle has been replaced by one holding a bad value, then checks how the boot stops. The files
 * are prepared first, then the platform, settings and bundle manager are pointed at them, and the
 * scene is loaded last, since the boot reads what those steps set up. Frames are stepped until the
 * start screen shows an error text, which is compared with the built-in English message; the log
 * must name the table, row and value.
 */
#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "content/AssetBundleManifestUtility.h"
#include "data/DataFixture.h"
#include "data/LocalizationFallbackText.h"
#include "data/PlayerPrefsManager.h"
#include "engine/bundle/ZipTool.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "support/TestPlatform.h"
#include "ui/LocalizationText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using data_test::Logged;

// A table that passes the bundle checks (its manifest text agrees with it) but not the table checks: what
// a package or server made by anything other than the content tool could hold.
TEST(DamagedTableBoot, StopsOnTheStartScreenAsABrokenTableWithTheTableAndRowLogged) {
    if (!eng::test::HasZipTool()) {
        GTEST_SKIP() << "the zip tool is not installed";
    }
    eng::testing::TestEngine test;
    const fs::path package = test.TempDir() / "package";
    fs::copy(GLINTRA_PACKAGE_DIR, package, fs::copy_options::recursive);
    const fs::path set = package / "StreamingAssets/jsondata";
    const fs::path sources = test.TempDir() / "sources";
    const std::string entry = "assets/jsondata/level/level.json";
    fs::create_directories((sources / entry).parent_path());
    std::ofstream(sources / entry) << R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": -1}]})";
    // The built bundle is removed first, so whatever lies at this path afterwards was made by Zip.
    fs::remove(set / "level");
    ASSERT_TRUE(eng::test::Zip(sources, set / "level", {entry}));
    // The checksum is taken from the finished zip, so this has to follow Zip. With a stale
    // checksum the boot could stop at the bundle check, and the table check would go untested.
    const std::string manifest = AssetBundleManifestUtility::Write(
        {AssetBundleManifestUtility::Crc(ReadBytes(set / "level")), {entry}, {}});
    std::ofstream(set / "level.manifest", std::ios::trunc) << manifest;

    (void)test_support::InstallPlatform(test.TempDir() / "data", package);
    GameSettings settings;
    ASSERT_TRUE(settings.Load(package, {}));
    AssetBundleManager::Configure(ContentEnvironment::FromSettings(
        settings, eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
    ContainerScene::Register();
    ReconnectScene::Register();
    Debug::StartRun({});
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // HasInstance is asked first because there is no container until the scene has been built. The
    // text is tested as well as the panel, so the comparison below does not run against an empty
    // label.
    const auto stopped = [] {
        return Container::HasInstance() && Container::Instance()->initScreen->IsShowingError() &&
               !Container::Instance()->initScreen->textError->text().empty();
    };
    while (!stopped() && std::chrono::steady_clock::now() < limit) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(stopped());
    const std::string* expected = LocalizationFallbackText::Find(
        InitScreen::MessageID(E_BootFailure::BROKEN_TABLE), eng::SystemLanguage::English);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Container::Instance()->initScreen->textError->text(), *expected);
    EXPECT_TRUE(Logged(
        "boot stopped: data table level, row 1 (id 1): seconds_per_pixel is -1, not a number above 0"));
    // The screen size is static and outlives this test, so it is put back to 720 x 1280 for the
    // tests that run after it.
    eng::Screen::SetSize(720, 1280);
}

} // namespace
