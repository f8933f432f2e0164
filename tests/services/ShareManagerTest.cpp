/*
 * Shares a picture of the screen and checks what comes out: the PNG file, the clipboard text and
 * the folder handed to the shell. The fixture swaps in a recording shell and SDL's dummy video
 * driver, so no desktop is needed. A test calls UseScreen first, as size and renderer decide what
 * is captured, and then ShareNow, which steps frames until the share calls back. Shell, screen
 * size and SDL are global state, so TearDown puts them back.
 */
#include "services/ShareManager.h"

#include "data/localization/LocalizationTestSupport.h"
#include "data/tables/TableTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "frame/GameSettings.h"
#include "platform/ShellProvider.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

/// A screen of a given size drawn offscreen with one camera, a shell that records what it opens, and a
/// clipboard (SDL's own, under the dummy video driver).
class Share : public localization_test::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp(); // English
        ASSERT_TRUE(table_test::LoadShippedTables());
        // SDL reads the hint when the video subsystem starts, so it has to be set before the next
        // call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        platform::ShellProvider::Use(
            std::make_unique<eng::Shell>([this](const std::vector<std::string>& args_) {
                // The last argument is the path to open. Returning true reports that the opening
                // worked.
                opened.push_back(args_.back());
                return true;
            }));
        GameSettings::Instance()->Set(ShareManager::STORE_PAGE_SETTING, "https://store.example/details");
        GameSettings::Instance()->Set(ShareManager::PACKAGE_ID_SETTING, "com.example.game");
        camera = eng::SceneObject::Create("Camera")->AddComponent<eng::Camera>();
        picture = eng::SceneObject::Create("Picture")->transform();
    }
    void TearDown() override {
        // The recording shell holds a pointer to this fixture and must be gone before the fixture
        // is.
        platform::ShellProvider::Use(nullptr);
        eng::Screen::SetSize(720, 1280);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        LocalizationFixture::TearDown();
    }
    // Screen size and renderer are changed together; with only one of them changed, the capture
    // would be measured against a picture of another size.
    void UseScreen(int nWidth_, int nHeight_) {
        eng::Screen::SetSize(nWidth_, nHeight_);
        test.engine().GetSystem<eng::RenderSystem>().SetRenderer(
            eng::OffscreenRenderer::Create(nWidth_, nHeight_));
    }
    // Shares and steps until the share has ended; whether it was taken.
    bool ShareNow() {
        // Empty means "not ended yet", which a plain bool could not tell from a share that failed.
        // After ten frames without an answer the result is false.
        std::optional<bool> shared;
        ShareManager::Instance()->TakeScreenShotAndShare(picture,
                                                         [&shared](bool bShared_) { shared = bShared_; });
        for (int frame = 0; frame < 10 && !shared; ++frame) {
            test.StepFrames(1);
        }
        return shared.value_or(false);
    }

    eng::Camera* camera = nullptr;
    eng::Transform* picture = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Share, TheCaptureScalesWithTheScreenHeight) {
    struct Case {
        int width, height, side;
    };
    // The side is 460 for a height of 1280 and grows in proportion: 2560 gives 920, and 800 gives
    // 287.5, which is rounded up to 288. The width plays no part in CaptureSide.
    for (const Case& c : {Case{720, 1280, 460}, Case{1440, 2560, 920}, Case{450, 800, 288}}) {
        SCOPED_TRACE(c.height);
        UseScreen(c.width, c.height);
        EXPECT_EQ(ShareManager::CaptureSide(c.height), c.side);
        ASSERT_TRUE(ShareNow());
        const eng::TexturePtr png = eng::PngCodec::ReadFile(ShareManager::FilePath().string());
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->Width(), c.side);
        EXPECT_EQ(png->Height(), c.side);
    }
    EXPECT_EQ(ShareManager::FilePath(), test.TempDir() / "data/ScreenShot/ScreenShot.png");
}

TEST_F(Share, ASecondShareOverwritesTheFileAndHandsOverTextAndFolder) {
    UseScreen(720, 1280);
    // Red first, blue second: the colour in the file tells which of the two shares wrote it.
    camera->backgroundColor = eng::Color(1, 0, 0, 1);
    ASSERT_TRUE(ShareNow());
    camera->backgroundColor = eng::Color(0, 0, 1, 1);
    ASSERT_TRUE(ShareNow());
    const eng::TexturePtr png = eng::PngCodec::ReadFile(ShareManager::FilePath().string());
    ASSERT_NE(png, nullptr);
    // At a height of 1280 the picture is 460 pixels wide, so 230 is its middle.
    const eng::Color32 centre = png->GetPixel32(230, 230);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.b, 255) << "the second picture replaced the first";
    // No half-written file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(ShareManager::FilePath().string() + ".tmp"));

    char* clipboard = SDL_GetClipboardText();
    const std::string text = clipboard != nullptr ? clipboard : "";
    // SDL allocates the text for the caller, so it is copied into a string first and then given
    // back through SDL's own free.
    SDL_free(clipboard);
    EXPECT_EQ(text, "I just finished this pixel art in Glintra! Want to color one too?\n"
                    "Android : https://store.example/details?id=com.example.game");
    // Two entries, one for each share, and both name the folder rather than the picture itself.
    EXPECT_EQ(opened, (std::vector<std::string>(2, ShareManager::FilePath().parent_path().string())));
}

} // namespace
