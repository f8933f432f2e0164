/*
 * Checks how a design area of 720 × 1280 is fitted to screens of other shapes, first as plain
 * arithmetic and then through components stepped frame by frame in a test engine. The arithmetic
 * cases pass a width and height to static functions and compare the result. The fixture cases
 * change the screen's or the window's size, step the engine, and read what the camera, the
 * background or the drawing resolution became. A change of size shows up only after a step, so
 * each check after a resize follows a call to StepFrames.
 */
#include "frame/DynamicScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "frame/ScreenBackground.h"
#include "frame/SetupResolution.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class ScreenAdaptation : public ::testing::Test {
protected:
    // The screen size is set through a static call, so the last size a test chose would otherwise
    // carry over to the next one. This runs while the engine member still exists, because members
    // are destroyed after TearDown.
    void TearDown() override { eng::Screen::SetSize(720, 1280); }
    eng::testing::TestEngine test;
};

TEST(DynamicScreenSize, KeepsTheDesignAreaVisible) {
    struct Case {
        int width;
        int height;
        float size;
    };
    // The orthographic size is half the visible height. At 1080 × 2340 the 720 design units fill
    // the width, so the height is 720 × 2340 / 1080 = 1560 and its half is 780. 1536 × 2048 is
    // wider in shape than the design area, so the height stays 1280 and the size 640.
    for (const Case c :
         {Case{1080, 1920, 640}, Case{1080, 2340, 780}, Case{1536, 2048, 640}, Case{450, 800, 640}}) {
        EXPECT_FLOAT_EQ(DynamicScreen::OrthographicSizeFor(c.width, c.height), c.size)
            << c.width << "x" << c.height;
    }
}

TEST(DynamicScreenSize, TheVisibleAreaIsTheDesignAreaWidenedOrHeightenedToTheScreen) {
    struct Case {
        int width;
        int height;
        float visibleWidth;
        float visibleHeight;
    };
    // One side always keeps its design length and the other grows. 450 × 975 keeps the width: 720
    // × 975 / 450 = 1560. 1280 × 720 keeps the height: 1280 × 1280 / 720 = 2275.56.
    for (const Case c :
         {Case{1080, 1920, 720, 1280}, Case{450, 975, 720, 1560}, Case{1280, 720, 2275.5556f, 1280},
          Case{720, 720, 1280, 1280}, Case{1536, 2048, 960, 1280}}) {
        const eng::Vector2 visible = DynamicScreen::VisibleSize(c.width, c.height);
        EXPECT_FLOAT_EQ(visible.x, c.visibleWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(visible.y, c.visibleHeight) << c.width << "x" << c.height;
        // The camera shows the same: half its height is the orthographic size.
        EXPECT_FLOAT_EQ(visible.y * 0.5f, DynamicScreen::OrthographicSizeFor(c.width, c.height));
    }
}

TEST_F(ScreenAdaptation, HidesTheCameraForTheFirstFrame) {
    eng::Screen::SetSize(1080, 2340);
    eng::SceneObject* object = eng::SceneObject::Create("UI");
    auto* camera = object->AddComponent<eng::Camera>();
    object->AddComponent<DynamicScreen>();
    // No frame has run yet, so the size has to be set while the component is being added.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 780);
    EXPECT_FALSE(camera->enabled());
    test.StepFrames(1);
    EXPECT_TRUE(camera->enabled());
}

TEST_F(ScreenAdaptation, TheCameraFollowsTheScreenWhenItChangesShape) {
    eng::SceneObject* object = eng::SceneObject::Create("UI");
    auto* camera = object->AddComponent<eng::Camera>();
    object->AddComponent<DynamicScreen>();
    test.StepFrames(1);
    // Neighbouring entries expect different sizes (780, 640, 780, 640), so a camera that kept its
    // previous value would fail on the next entry.
    for (const auto& [width, height, size] :
         {std::tuple{450, 975, 780.0f}, std::tuple{1280, 720, 640.0f}, std::tuple{1080, 2340, 780.0f},
          std::tuple{720, 1280, 640.0f}}) {
        eng::Screen::SetSize(width, height);
        test.StepFrames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << width << "x" << height;
        EXPECT_TRUE(camera->enabled());
    }
}

TEST_F(ScreenAdaptation, ABackgroundCoversTheWholeScreenAndIsRemadeAtItsSize) {
    eng::Screen::SetSize(450, 975);
    eng::SceneObject* object = eng::SceneObject::Create("Background");
    auto* image = object->AddComponent<eng::Image>();
    auto* background = object->AddComponent<ScreenBackground>();
    std::vector<eng::Vector2> made;
    // Assigned before the first step, since the picture has to exist once that step is over. The
    // casts truncate: a width of 2275.56 gives a texture 2275 pixels wide.
    background->makePicture = [&made](eng::Vector2 size_) {
        made.push_back(size_);
        const auto texture =
            std::make_shared<eng::Texture2D>(static_cast<int>(size_.x), static_cast<int>(size_.y));
        return eng::Sprite::Create(texture);
    };
    test.StepFrames(1);
    EXPECT_FLOAT_EQ(object->transform()->sizeDelta().x, 720.0f);
    EXPECT_FLOAT_EQ(object->transform()->sizeDelta().y, 1560.0f);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->Texture()->Height(), 1560) << "made for the screen, not stretched";

    test.StepFrames(3);
    EXPECT_EQ(made.size(), 1u) << "nothing is made again while the screen keeps its size";
    eng::Screen::SetSize(1280, 720);
    test.StepFrames(1);
    // The exact width is 2275.5556, which lies 0.044 from the rounded figure, hence the tolerance.
    EXPECT_NEAR(object->transform()->sizeDelta().x, 2275.6f, 0.1f);
    EXPECT_FLOAT_EQ(object->transform()->sizeDelta().y, 1280.0f);
    EXPECT_EQ(made.size(), 2u);
}

TEST(SetupResolutionSize, CapsTheDrawingHeightAt1024) {
    struct Case {
        int width, height, cappedWidth, cappedHeight;
    };
    // Above 1024 rows the height becomes 1024 and the width is scaled by the same factor, then
    // truncated: 2560 × 1024 / 1440 = 1820.4 gives 1820. For 1 × 4096 the scaled width is 0.25,
    // which would truncate to 0 and is raised to 1.
    for (const Case c : {
             Case{1440, 2560, 576, 1024}, // the phone case: a quarter of the pixels
             Case{1080, 2340, 472, 1024}, // 472.6 truncated
             Case{2560, 1440, 1820, 1024}, Case{720, 1280, 576, 1024},
             Case{768, 1024, 768, 1024}, // exactly the cap: unchanged
             Case{450, 800, 450, 800},   // lower: unchanged
             Case{1, 4096, 1, 1024},     // never narrower than a pixel
             Case{0, 0, 0, 0},           // a minimised window has no size to cap
         }) {
        const eng::PixelSize capped = SetupResolution::ResolutionFor({c.width, c.height});
        EXPECT_EQ(capped.width, c.cappedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(capped.height, c.cappedHeight) << c.width << "x" << c.height;
    }
}

// A window stand-in: draws nothing, but has a native size and takes a drawing resolution.
class WindowLikeRenderer final : public eng::Renderer {
public:
    // Public and changeable, so a test can resize the window after the render system has taken
    // ownership of the renderer.
    eng::PixelSize native{450, 800};
    eng::PixelSize resolution;
    // A resolution with a positive width takes the place of the native size.
    [[nodiscard]] eng::PixelSize OutputSize() const override {
        return resolution.width > 0 ? resolution : native;
    }
    [[nodiscard]] eng::PixelSize NativeSize() const override { return native; }
    void SetResolution(eng::PixelSize size) override { resolution = size; }
    void Clear(eng::Color) override {}
    void DrawTriangles(const eng::TexturePtr&, std::span<const eng::RenderVertex>,
                       std::span<const int>) override {}
    void Present() override {}
    bool ReadPixels(eng::RectInt, eng::Texture2D&, int, int) override { return false; }
    [[nodiscard]] std::uint64_t TextureUploadCount() const override { return 0; }
};

TEST_F(ScreenAdaptation, SetupResolutionCapsTheWindowsDrawingAndFollowsItsSize) {
    auto owned = std::make_unique<WindowLikeRenderer>();
    // Ownership moves to the render system below, so this plain pointer is valid only as long as
    // that system keeps the renderer.
    WindowLikeRenderer* window = owned.get();
    window->native = {1440, 2560};
    test.engine().GetSystem<eng::RenderSystem>().SetRenderer(std::move(owned));
    eng::SceneObject::Create("Resolution")->AddComponent<SetupResolution>();
    test.StepFrames(1);
    EXPECT_EQ(window->resolution, (eng::PixelSize{576, 1024}));
    // The screen reports the capped drawing size, not the 1440 × 2560 of the window.
    EXPECT_EQ(eng::Screen::width(), 576);
    EXPECT_EQ(eng::Screen::height(), 1024);

    // OutputSize still answers 576 × 1024 at this point, so the new resolution has to be worked
    // out from NativeSize. 600 rows are below the cap, so the size passes through unchanged.
    window->native = {600, 600}; // the window made smaller
    test.StepFrames(1);
    EXPECT_EQ(window->resolution, (eng::PixelSize{600, 600}));
    EXPECT_EQ(eng::Screen::height(), 600);
}

} // namespace
