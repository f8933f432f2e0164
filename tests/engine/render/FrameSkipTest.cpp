#include "OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace rendertest {
namespace {

// A renderer that counts what it is asked to do and draws nothing.
class CountingRenderer final : public eng::Renderer {
public:
    explicit CountingRenderer(bool keepsFrame) : _keepsFrame(keepsFrame) {}

    [[nodiscard]] eng::PixelSize OutputSize() const override { return {360, 640}; }
    void Clear(eng::Color /*color*/) override { ++clears; }
    void DrawTriangles(const eng::TexturePtr& /*texture*/, std::span<const eng::RenderVertex> /*vertices*/,
                       std::span<const int> /*indices*/) override {
        ++draws;
    }
    void Present() override { ++presents; }
    bool ReadPixels(eng::RectInt /*source*/, eng::Texture2D& /*into*/, int /*x*/, int /*y*/) override {
        return true;
    }
    [[nodiscard]] std::uint64_t TextureUploadCount() const override { return 0; }
    [[nodiscard]] bool KeepsFrameAfterPresent() const override { return _keepsFrame; }

    int clears = 0;
    int draws = 0;
    int presents = 0;

private:
    bool _keepsFrame;
};

// A camera, a canvas with a group, an image and a label, drawn by a counting renderer.
class FrameSkip : public OffscreenFixture {
protected:
    FrameSkip() {
        eng::SceneObject* eye = eng::SceneObject::Create("Camera");
        camera = eye->AddComponent<eng::Camera>();
        group = canvas->gameObject()->AddComponent<eng::CanvasGroup>();
        image = AddImage({0.0f, 0.0f}, {100.0f, 100.0f}, kRed);
        eng::SceneObject* text = eng::SceneObject::Create("Label", canvas);
        text->transform()->SetRect({300.0f, 60.0f});
        label = text->AddComponent<eng::Text>();
        label->SetFont(eng::FontLibrary::Instance().FindForLanguage("en"));
        label->SetText("Glintra");
        texture = std::make_shared<eng::Texture2D>(2, 2, kWhite);
        UseCounter(true);
    }

    void UseCounter(bool keepsFrame) {
        auto renderer = std::make_unique<CountingRenderer>(keepsFrame);
        counter = renderer.get();
        rendering.SetRenderer(std::move(renderer));
        test.StepFrames(1); // a new renderer always draws
    }

    // Whether the frame just run was sent to the renderer and shown.
    [[nodiscard]] bool StepIsDrawn() {
        const int presents = counter->presents;
        test.StepFrames(1);
        EXPECT_EQ(rendering.LastFrame().sent, counter->presents > presents);
        return counter->presents > presents;
    }

    eng::Camera* camera = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Image* image = nullptr;
    eng::Text* label = nullptr;
    eng::TexturePtr texture;
    CountingRenderer* counter = nullptr;
};

TEST_F(FrameSkip, AFrameLikeTheLastOneIsNeitherDrawnNorShown) {
    const int draws = counter->draws;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(StepIsDrawn());
    }
    EXPECT_EQ(counter->draws, draws);
    EXPECT_GT(rendering.LastFrame().drawCalls, 0) << "the frame was still recorded";
}

// Setters, public fields, textures, activation, creation and destruction all change what is drawn.
TEST_F(FrameSkip, AnyChangeOnScreenDrawsTheNextFrameOnce) {
    eng::SceneObject* spare = nullptr;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"image colour", [&] { image->SetColor(kBlue.ToColor()); }},
        {"group alpha (a field)", [&] { group->alpha = 0.5f; }},
        {"position",
         [&] {
             image->transform()->SetLocalPosition({10.0f, 0.0f});
         }},
        {"rectangle",
         [&] {
             image->transform()->SetRect({120.0f, 100.0f});
         }},
        {"scale",
         [&] {
             image->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
         }},
        {"sprite", [&] { image->SetSprite(eng::Sprite::Create(texture)); }},
        {"texture cells applied", [&] { texture->SetPixel32(0, 0, kGreen), texture->Apply(); }},
        {"texture filter (a field)", [&] { texture->filterMode = eng::FilterMode::Bilinear; }},
        {"label text", [&] { label->SetText("pixel puzzle"); }},
        {"label size (a field)", [&] { label->fontSize = 40; }},
        {"camera background (a field)", [&] { camera->backgroundColor = kGreen.ToColor(); }},
        {"deactivation", [&] { image->gameObject()->SetActive(false); }},
        {"activation", [&] { image->gameObject()->SetActive(true); }},
        {"a new object",
         [&] {
             spare = AddImage({-200.0f, 0.0f}, {50.0f, 50.0f}, kGreen)->gameObject();
         }},
        {"its destruction", [&] { eng::Destroy(spare); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // A destruction takes effect at the end of the frame, so it shows one frame later.
        if (std::string(what) == "its destruction") {
            test.StepFrames(1);
        }
        EXPECT_TRUE(StepIsDrawn());
        EXPECT_FALSE(StepIsDrawn());
    }
}

TEST_F(FrameSkip, ARunningTweenDrawsEveryFrameUntilItEnds) {
    eng::DOColor(image, kBlue.ToColor(), 0.1f);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_TRUE(StepIsDrawn()) << frame;
    }
    test.StepFrames(2);
    EXPECT_FALSE(StepIsDrawn());
}

TEST_F(FrameSkip, AskedForARedrawAnUnchangedFrameIsDrawn) {
    rendering.RedrawNextFrame();
    EXPECT_TRUE(StepIsDrawn());
    EXPECT_FALSE(StepIsDrawn());
}

// A capture reads the surface: where that lost the frame when it was shown (a window's back buffer),
// the frame on screen is drawn again first.
TEST_F(FrameSkip, ACaptureAfterQuietFramesRedrawsOnlyWhereTheSurfaceLostTheFrame) {
    for (const bool keepsFrame : {true, false}) {
        SCOPED_TRACE(keepsFrame ? "keeps its frame" : "loses its frame");
        UseCounter(keepsFrame);
        test.StepFrames(2);
        const int draws = counter->draws;
        (void)rendering.CaptureScreen({0, 0, 10, 10});
        EXPECT_EQ(counter->draws > draws, !keepsFrame);
    }
}

// On a real surface, quiet frames leave the last picture in place and a capture shows the current one.
TEST_F(FrameSkip, TheOffscreenSurfaceKeepsShowingTheCurrentFrame) {
    UseSurface(360, 640);
    const auto capture = [this] {
        return AtDesign(rendering.CaptureScreen({0, 0, eng::Screen::width(), eng::Screen::height()}),
                        {0.0f, 0.0f});
    };
    test.StepFrames(3);
    EXPECT_EQ(capture(), kRed);
    image->SetColor(kBlue.ToColor());
    test.StepFrames(3);
    EXPECT_EQ(capture(), kBlue);
}

} // namespace
} // namespace rendertest
