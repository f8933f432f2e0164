/*
 * Boots the game inside a test engine and checks what the start screen reads and draws, what a
 * finished boot sets up, and how a fault, a retry, a reconnect and a quit end. A test loads
 * ContainerScene and then either holds the boot on the start screen, which leaves it stopped with
 * its error panel, or steps frames until the bundles or the hearts are ready. Part of the boot
 * runs on a worker, so waits pair frames with short real sleeps. Picture tests save a screenshot,
 * read it back and compare colours. Settings, installed platform and clock must be in place before
 * the scene is loaded.
 */
#include "RealContainerScene.h"

#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/JsonManager.h"
#include "data/LifeManager.h"
#include "data/LocalDataManager.h"
#include "data/LocalPacketManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/TimerManager.h"
#include "data/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/ContainerRouting.h"
#include "frame/GameConfig.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"
#include "frame/ResetRegistry.h"
#include "support/HostileFiles.h"
#include "ui/CommonResource.h"
#include "ui/art/BakedArt.h"
#include "ui/art/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

using boot_test::RealContainerScene;

// Frames (and real time, for the bundle copy on the request worker) until the condition holds.
template <typename Fn> bool StepUntil(eng::testing::TestEngine& test, Fn&& condition) {
    // At 5 ms a frame the wait lasts at least 3 s before it gives up. The condition is asked again
    // at the end, so it must be free of side effects.
    for (int frame = 0; frame < 600 && !condition(); ++frame) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// Serves as the sign that the boot has got as far as the services. HasInstance comes first because
// the wait begins in frames where the manager may not exist yet.
bool HeartsReady() {
    return LifeManager::HasInstance() && LifeManager::Instance()->isReady();
}

TEST_F(RealContainerScene, BootsToTheStartScreenWithTheSharedArt) {
    // Set before the scene loads, so the boot meets this shape from the start: 2340 / 1080 is
    // about 2.17, against 1.78 for a 720 x 1280 screen.
    eng::Screen::SetSize(1080, 2340);
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    Container* container = Container::Instance();
    ASSERT_TRUE(container->initScreen);
    EXPECT_TRUE(container->initScreen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(container->goLetterBox->activeSelf()) << "a 1080 x 2340 screen is taller than the design";

    CommonResource* resource = CommonResource::Instance();
    ASSERT_GE(resource->arrPixelResource.size(), 50u);
    // Counted before the loop below, because GetPixelResource fills the slots as it is asked and
    // would hide what the start screen had read by itself.
    const auto read = std::count_if(resource->arrPixelResource.begin(), resource->arrPixelResource.end(),
                                    [](const eng::SpritePtr& picture) { return picture != nullptr; });
    EXPECT_EQ(read, 3) << "the start screen reads only the pictures it shows";
    for (int level = 1; level <= static_cast<int>(resource->arrPixelResource.size()); ++level) {
        const eng::SpritePtr picture = resource->GetPixelResource(level);
        ASSERT_TRUE(picture) << "level " << level;
        // The picture handed out is the one kept in its slot. Levels count from 1 and slots from
        // 0, so level 1 is in slot 0.
        EXPECT_EQ(resource->arrPixelResource[static_cast<std::size_t>(level - 1)], picture);
        EXPECT_LE(std::max(picture->Texture()->Width(), picture->Texture()->Height()), 48);
    }
    ASSERT_GE(resource->arrButtonSkin.size(), 9u);
    for (const ButtonSkinInfo& skin : resource->arrButtonSkin) {
        // A skin knows the name of its clip without having loaded it; both halves are checked so
        // that an empty name cannot pass for a clip not yet loaded.
        EXPECT_FALSE(skin.IsAudioClipLoaded()) << "skin " << skin.skinArt.id << " is not used at start";
        EXPECT_FALSE(skin.audioClip().empty()) << "skin " << skin.skinArt.id;
    }
    EXPECT_TRUE(resource->prefabDecreaseHeart.IsSet());
}

TEST_F(RealContainerScene, TheStartScreenReadsOnlyTheBakedArtItShows) {
    // Created before the scene loads, so that messages from the very first frames of the boot are
    // caught.
    eng::LogCapture log;
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    ASSERT_TRUE(Container::Instance()->initScreen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(log.Contains("art is broken")) << "the package holds every sprite the start screen shows";
    // The list names the sprites taken from the package. Finding the curtain shows that baked art
    // is in use at all, without which the check on the prefixes would pass on an empty list.
    const std::vector<std::string>& read = art::BakedArt::Read();
    EXPECT_NE(std::find(read.begin(), read.end(), "curtain"), read.end()) << "read, not painted";
    for (const std::string& name : read) {
        EXPECT_FALSE(name.starts_with("skin_") || name.starts_with("column_button_") ||
                     name.starts_with("icon_"))
            << name << " is not on the start screen";
    }
}

TEST_F(RealContainerScene, BootCopiesTheBundleSetAndMapsItsAssets) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    // The copy reads the package on the request worker; give it frames (and real time) to finish.
    for (int frame = 0; frame < 600 && !JsonManager::Instance()->HasTextAssetSource(); ++frame) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(Container::Instance()->initScreen) << "a good boot removes the start screen";
    EXPECT_TRUE(std::filesystem::exists(test.TempDir() / "data" / "JsonData"));
    ASSERT_TRUE(JsonManager::Instance()->HasTextAssetSource());
    const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetAssetBundleName("1"), "picture1");
    // The tables followed the bundles, set the frame rate and let the services start.
    test.StepFrames(2);
    // The rate and the table row are both checked, which shows that the table was read and that
    // its value reached the engine.
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(TableManager::Instance()->Get<Table_configRow>(Table_configRow::TARGET_FRAME)->value, 60);
    // A new player starts with skin 0, and the record of it is already written in the folder named
    // after the device id.
    EXPECT_TRUE(UserInfo::Instance()->buttonSkin().Owns(0));
    const auto skinRecord = test.TempDir() / "data" / "localdata" /
                            ("uid_" + eng::Platform::deviceUniqueIdentifier()) / "data" / "MyButtonSkin.dat";
    EXPECT_TRUE(std::filesystem::exists(skinRecord)) << skinRecord;

    // The services got the boot's settings.
    EXPECT_EQ(TimerManager::Instance()->interval(), 1.0f);
    EXPECT_EQ(LifeManager::Instance()->maxLife(), GameConfig::MAX_FREE_LIFE);
    EXPECT_EQ(LifeManager::Instance()->maxLife(), 5);
    EXPECT_EQ(LifeManager::Instance()->chargeTotalSeconds(), 1800.0f);
    const auto& tweens = test.engine().GetSystem<eng::TweenSystem>();
    // Rounded up to whole blocks, 3000 gives 47 x 64 = 3008 and 1000 gives 16 x 64 = 1024. The
    // checks accept any capacity from the wanted number to less than one block above it.
    constexpr std::size_t BLOCK = 64; // the pools grow by whole blocks
    EXPECT_GE(tweens.tweenCapacity(), 3000u);
    EXPECT_LT(tweens.tweenCapacity(), 3000u + BLOCK);
    EXPECT_GE(tweens.sequenceCapacity(), 1000u);
    EXPECT_LT(tweens.sequenceCapacity(), 1000u + BLOCK);
}

TEST_F(RealContainerScene, AReconnectWaitsThreeFramesThenUnloadsTheBundlesAndForgetsTheUser) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    ASSERT_TRUE(StepUntil(test, HeartsReady));
    // Keeping this pointer holds the asset object itself through the reconnect. Its text turns
    // empty when the bundles are unloaded, which makes the unloading visible from outside.
    const eng::TextAssetPtr config =
        AssetBundleManager::Instance()->assetBundleLoaderJsonData->GetAssetFromAssetBundle("config", true);
    ASSERT_TRUE(config);
    ASSERT_FALSE(config->Text().empty());
    const std::string user = eng::Platform::deviceUniqueIdentifier();
    // These references turn false when their object is destroyed, so they can be asked after the
    // scene change, where a plain pointer could not.
    eng::Ref<Container> first = Container::Instance();
    eng::Ref<eng::Camera> camera = first->uiCamera;

    first->Reconnect();
    // Two of the three frames: camera, user and bundle text must all still be there.
    test.StepFrames(2);
    EXPECT_TRUE(camera->enabled()) << "the reset waits three frames";
    EXPECT_EQ(PlayerPrefsManager::uid(), user);
    EXPECT_FALSE(config->Text().empty());
    // The third frame does it all: the scene changes, the assets lose their text and the local
    // managers are no longer bound to a user.
    test.StepFrames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Reconnect");
    EXPECT_TRUE(config->Text().empty()) << "the bundles were unloaded with their assets";
    EXPECT_TRUE(PlayerPrefsManager::uid().empty());
    EXPECT_FALSE(LocalDataManager::Instance()->isReady()) << "the local managers forgot the user";
    EXPECT_FALSE(LocalPacketManager::Instance()->isReady());

    // The Reconnect scene leads into a second boot without further help. The old container is gone
    // by then, and the same device id is bound again.
    ASSERT_TRUE(StepUntil(test, HeartsReady)) << "the new boot comes up";
    EXPECT_FALSE(first);
    EXPECT_EQ(PlayerPrefsManager::uid(), user);
}

TEST_F(RealContainerScene, TheStartScreenShowsThreeLevelPicturesCellForCell) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    // During the fade the cells would be mixed with what lies behind them and miss their own
    // colours.
    test.StepFrames(60); // past the start screen's fade-in
    const auto shot = test.TempDir() / "start.png";
    ASSERT_TRUE(driver.SaveScreenshot(shot.string(), 720, 1280));
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot.string());
    ASSERT_NE(image, nullptr);
    eng::Transform* screen = Container::Instance()->initScreen->transform();
    CommonResource* resource = CommonResource::Instance();
    // The three levels in the order of the objects Motif0 to Motif2.
    const int levels[] = {1, 15, 27};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("motif " + std::to_string(i));
        eng::Transform* motif = screen->Find("Motif" + std::to_string(i));
        ASSERT_TRUE(motif);
        const eng::SpritePtr& sprite = motif->gameObject()->GetComponent<eng::Image>()->sprite();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite, resource->GetPixelResource(levels[i]));
        // Each opaque cell, sampled at its centre on screen, shows its own colour; the picture is stretched
        // over its 140-unit square.
        const eng::Texture2D& cells = *sprite->Texture();
        // The position is the centre of the 140-unit square, so half of it is taken off to reach
        // the lower left corner.
        const float left = motif->localPosition().x - 70.0f;
        const float bottom = motif->localPosition().y - 70.0f;
        int opaque = 0;
        int shown = 0;
        for (int y = 0; y < cells.Height(); ++y) {
            for (int x = 0; x < cells.Width(); ++x) {
                const eng::Color32 cell = cells.GetPixel32(x, y);
                // A transparent cell shows the background behind it, so it has no colour of its
                // own to compare.
                if (cell.a == 0) {
                    continue;
                }
                ++opaque;
                // The half cell aims at the middle: in a picture 20 cells wide, a cell is 7 units
                // and the first is sampled 3.5 units from the left edge.
                const float px = left + (x + 0.5f) * 140.0f / cells.Width();
                const float py = bottom + (y + 0.5f) * 140.0f / cells.Height();
                // At 720 x 1280 a design unit is a pixel and the design's origin lies at (360,
                // 640). The cast cuts towards zero, a shift of less than a pixel; even 48 cells
                // across, a cell is about 2.9 pixels wide, so the sample stays inside it.
                const eng::Color32 seen =
                    image->GetPixel32(360 + static_cast<int>(px), 640 + static_cast<int>(py));
                shown += std::abs(seen.r - cell.r) <= 2 && std::abs(seen.g - cell.g) <= 2 &&
                         std::abs(seen.b - cell.b) <= 2;
            }
        }
        // Guards the comparison below, which a fully transparent picture would pass with 0 equal
        // to 0.
        EXPECT_GT(opaque, 100);
        EXPECT_EQ(shown, opaque);
    }
}

// Steps until the start screen, shown, shows its error; false after 600 frames.
bool StepUntilTheStartScreensError(eng::testing::TestEngine& test) {
    // Allows at least 1.2 s of sleep. A boot that succeeds removes the start screen, so the
    // pointer is tested in each frame before it is followed.
    for (int frame = 0; frame < 600; ++frame) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (Container::HasInstance() && Container::Instance()->initScreen &&
            Container::Instance()->initScreen->gameObject()->activeInHierarchy() &&
            Container::Instance()->initScreen->IsShowingError()) {
            return true;
        }
    }
    return false;
}

TEST_F(RealContainerScene, AFaultInABootStepEndsOnTheStartScreensError) {
    GameSettings settings;
    ASSERT_TRUE(settings.Load(GLINTRA_PACKAGE_DIR, {}));
    // Installed before the scene loads, so the boot itself runs into the exception when it asks
    // for the preference store. The test demands an error on screen, where a swallowed fault would
    // leave the start screen waiting.
    AssetBundleManager::Configure(
        ContentEnvironment::FromSettings(settings, eng::Platform::paths(), []() -> eng::PreferenceStore* {
            throw std::runtime_error("injected");
        }));
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    EXPECT_TRUE(StepUntilTheStartScreensError(test)) << "the boot waits for a step that died";
}

TEST_F(RealContainerScene, WithoutAReadableDeviceIdTheBootStopsBeforeBindingAnyone) {
    // The id and its backup are both spoiled, since either one alone could still supply the id.
    for (const char* name : {eng::DeviceInfo::kDeviceIdFile, eng::DeviceInfo::kDeviceIdBackupFile}) {
        std::filesystem::remove(DataFolder() / name);
        ASSERT_TRUE(test_support::MakeUnreadable(DataFolder() / name));
    }
    const eng::Environment environment = eng::Environment::FromVariables({{"LANG", Locale()}});
    // Detection runs again because the platform installed earlier may already hold an id read
    // before the files were spoiled. The new one has to be in place when the scene loads.
    eng::Platform::Install(eng::Platform::paths(), eng::DeviceInfo::Detect(environment, DataFolder()));
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    EXPECT_TRUE(StepUntilTheStartScreensError(test));
    // Starting under a substitute id would open a second set of records and leave the player's own
    // behind, so not even the folder may appear.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "localdata")) << "no records under another id";
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "JsonData")) << "the boot went no further";
}

TEST_F(RealContainerScene, AStoppedBootShowsItsPanelOnScreen) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen(); // stops the boot before it can finish
    test.StepFrames(60);    // past the start screen's fade-in
    const auto shot = test.TempDir() / "stopped.png";
    ASSERT_TRUE(driver.SaveScreenshot(shot.string(), 720, 1280));
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot.string());
    ASSERT_NE(image, nullptr);
    // A point of the error panel beside its message, at design (-300, -300): the panel's cream.
    const eng::Color32 panel = image->GetPixel32(360 - 300, 640 - 300);
    // The sample lies at pixel (60, 340), with rows counted upwards as in the design. Each channel
    // may differ by up to 8.
    const eng::Color32 cream = eng::Color32::From(art::Theme::PANEL);
    EXPECT_NEAR(panel.r, cream.r, 8);
    EXPECT_NEAR(panel.g, cream.g, 8);
    EXPECT_NEAR(panel.b, cream.b, 8);
}

TEST_F(RealContainerScene, TheStartScreensBackgroundReachesEveryEdgeAtAnyShape) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    test.StepFrames(60); // past the start screen's fade-in
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    // Neither the letterbox's ink nor the camera's clear colour may show at the edges.
    const eng::Color32 ink = eng::Color32::From(art::Theme::INK);
    const eng::Color32 clear = eng::Color32::From(Container::Instance()->uiCamera->backgroundColor);
    // Adds up the differences of the three channels: 8 in each gives 24 and still counts as the
    // same colour, 25 counts as another.
    const auto far = [](eng::Color32 a, eng::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    };
    // A screen taller than the design, a wide one, and 720 x 1280 itself, so that spare room
    // appears above and below as well as at the sides.
    for (const auto& [width, height] : {std::pair{450, 975}, std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        rendering.SetRenderer(eng::OffscreenRenderer::Create(width, height)); // the window resized
        // The frames let the layout follow the new size before anything is drawn.
        test.StepFrames(2);
        const auto shot = test.TempDir() / "edges.png";
        rendering.DrawFrame();
        ASSERT_TRUE(rendering.SaveScreenshot(shot.string()));
        const eng::TexturePtr image = eng::PngCodec::ReadFile(shot.string());
        ASSERT_NE(image, nullptr);
        // One pixel in from the border: two opposite corners, then the middles of the left, right,
        // lower and upper edges.
        for (const auto& [x, y] :
             {std::pair{1, 1}, std::pair{width - 2, height - 2}, std::pair{1, height / 2},
              std::pair{width - 2, height / 2}, std::pair{width / 2, 1}, std::pair{width / 2, height - 2}}) {
            const eng::Color32 seen = image->GetPixel32(x, y);
            EXPECT_TRUE(far(seen, ink) && far(seen, clear))
                << "at (" << x << ", " << y << "): " << int(seen.r) << "," << int(seen.g) << ","
                << int(seen.b);
        }
    }
}

TEST_F(RealContainerScene, RetryOnTheStartScreenRestartsTheBoot) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen(); // a stopped boot: its error panel with Retry
    // Held as a reference so that its turning false shows the old container was destroyed and not
    // merely reset.
    eng::Ref<Container> first = Container::Instance();
    ASSERT_TRUE(driver.Tap(first->initScreen->buttonRetry.Get()));
    test.StepFrames(10);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Container::HasInstance());
    // The fresh boot shows no error: its start screen is still up without one, or gone once it finished.
    const Container* fresh = Container::Instance();
    // Both outcomes are accepted, because ten frames may or may not be enough for the new boot to
    // finish.
    EXPECT_TRUE(!fresh->initScreen || !fresh->initScreen->IsShowingError());
    EXPECT_TRUE(NexoSDK::HasInstance());
}

// The screen at half size, each cell the mean of a 2 x 2 block: the references stay small, and a sprite
// missing, misplaced or stretched wrong still changes thousands of cells.
eng::TexturePtr HalfSize(const eng::Texture2D& shot) {
    // A 720 x 1280 shot becomes 360 x 640. With an odd size the last column or row is dropped.
    auto half = std::make_shared<eng::Texture2D>(shot.Width() / 2, shot.Height() / 2);
    for (int y = 0; y < half->Height(); ++y) {
        for (int x = 0; x < half->Width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // k walks the block as (0,0), (1,0), (0,1), (1,1): the remainder gives the column
                // and the quotient the row.
                const eng::Color32 c = shot.GetPixel32(2 * x + k % 2, 2 * y + k / 2);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                sum[3] += c.a;
            }
            // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 10 gives 3 where
            // plain division would give 2. Four times 255 still comes out as 255, so the casts
            // lose nothing.
            half->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>((sum[0] + 2) / 4), static_cast<std::uint8_t>((sum[1] + 2) / 4),
                 static_cast<std::uint8_t>((sum[2] + 2) / 4), static_cast<std::uint8_t>((sum[3] + 2) / 4)});
        }
    }
    return half;
}

// Cells whose colour differs from the reference by more than a rounding step in some channel.
int CellsApart(const eng::Texture2D& a, const eng::Texture2D& b) {
    // A difference of 8 still passes and 9 counts. Alpha is left out, and b must be at least as
    // large as a, which the caller checks first.
    constexpr int TOLERANCE = 8;
    int apart = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const eng::Color32 p = a.GetPixel32(x, y);
            const eng::Color32 q = b.GetPixel32(x, y);
            apart += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > TOLERANCE;
        }
    }
    return apart;
}

// The screen looks as it did when its reference was drawn (tests/boot/look/NAME.png, made when the art
// kit was still painted at start-up). A screen that differs is written to look/NAME.png in the build folder.
void ExpectScreenLooksLike(eng::testing::SceneDriver& driver_, const std::filesystem::path& folder_,
                           const std::string& name_) {
    // A fatal assertion in here ends this helper, not the test that called it.
    const auto shot = folder_ / "shot.png";
    ASSERT_TRUE(driver_.SaveScreenshot(shot.string(), 720, 1280));
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot.string());
    ASSERT_NE(image, nullptr);
    const eng::TexturePtr half = HalfSize(*image);
    // Relative to the working directory of the run, made absolute so that the failure message
    // gives a path that can be opened.
    const std::filesystem::path seen =
        std::filesystem::absolute(std::filesystem::path("look") / (name_ + ".png"));
    const std::filesystem::path reference =
        std::filesystem::path(GLINTRA_LOOK_REFERENCE_DIR) / (name_ + ".png");
    const eng::TexturePtr expected = eng::PngCodec::ReadFile(reference.string());
    // A reference that is absent or of another size counts as different in every cell. The test
    // then fails and still writes the picture out, which also gives a new screen its first
    // candidate.
    const int apart = expected && expected->Width() == half->Width() && expected->Height() == half->Height()
                          ? CellsApart(*half, *expected)
                          : half->Width() * half->Height();
    // A few hundred cells of slack: text edges may land a shade apart on another machine's fonts.
    const bool same = apart <= half->Width() * half->Height() / 500;
    // For a half-size screen of 360 x 640 = 230400 cells the limit is 460; 461 cells apart make it
    // a different screen.
    if (!same) {
        std::filesystem::create_directories(seen.parent_path());
        ASSERT_TRUE(eng::PngCodec::WriteFile(*half, seen.string()));
    }
    EXPECT_TRUE(same) << apart << " cells differ from " << reference << "; this run's screen is " << seen;
}

TEST_F(RealContainerScene, TheStartScreenLooksLikeItsReference) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    test.StepFrames(60); // past the start screen's fade-in
    ExpectScreenLooksLike(driver, test.TempDir(), "start_screen");
}

// Each run of the program is a fresh engine over the same persistent data, as two processes are.
TEST(RealBoot, AQuitKeepsTheHeartCountdownForTheNextStart) {
    // The process id keeps runs at the same time out of each other's folder. Clearing it first
    // removes leftovers of an earlier process that had the same id.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("glintra-quit-" + std::to_string(::getpid())) / "data";
    std::filesystem::remove_all(data.parent_path());
    // Declared outside the block because it must outlast the first engine and its clock.
    eng::WallClock::TimePoint quitAt;
    {
        // The block bounds the first run: at its end the engine is destroyed, and only the files
        // in the data folder and quitAt carry over.
        eng::testing::TestEngine test;
        boot_test::InstallPackagePlatform("en_US.UTF-8", data);
        boot_test::ConfigureContent();
        ContainerScene::Register();
        ReconnectScene::Register();
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        ASSERT_TRUE(StepUntil(test, HeartsReady));
        // Five hearts become three, and the countdown to the next one starts at its full length.
        LifeManager::Instance()->Decrease(2);
        ASSERT_EQ(LifeManager::Instance()->GetNextChargeSeconds(), LifeManager::CHARGE_SECONDS);

        // The back key on the world map asks the quit question; the player answers yes.
        ContainerRouting* routing = ContainerRouting::Instance();
        routing->SetQuitQuestion([](std::function<void()> onQuit_) { onQuit_(); });
        // The place is set by hand, since the back key's action depends on where the player is.
        // The question set above answers itself with yes at once.
        routing->ePlace = E_Place::PIXEL_WORLDMAP;
        eng::testing::SceneDriver(test).PressBack();
        EXPECT_TRUE(test.engine().HasStopped())
            << "the frame after the answer takes the game to the background";
        EXPECT_FALSE(test.engine().HasFocus());
        quitAt = test.wallClock().NowUtc();
    }
    // What the process held goes with it.
    ResetRegistry::Instance()->ResetAll();

    eng::testing::TestEngine test;
    boot_test::InstallPackagePlatform("en_US.UTF-8", data);
    // The new engine has its own clock, which is moved to ten seconds after the quit. This has to
    // precede the load, because the boot works out the time spent away.
    test.wallClock().Set(quitAt + std::chrono::seconds(10));
    ContainerScene::Register();
    ReconnectScene::Register();
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    ASSERT_TRUE(StepUntil(test, HeartsReady));
    // The two spent hearts stay spent: 11 s are far too short to earn one back.
    EXPECT_EQ(LifeManager::Instance()->currentLife(), 3);
    // 10 s away and the restarted tick's second.
    EXPECT_FLOAT_EQ(LifeManager::Instance()->GetNextChargeSeconds(), LifeManager::CHARGE_SECONDS - 11.0f);
    // The managers are reset before the folder is deleted, so that whatever they still write on
    // the way out goes with it.
    ResetRegistry::Instance()->ResetAll();
    std::filesystem::remove_all(data.parent_path());
}

} // namespace
