#include "boot/RealContainerScene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/PngCodec.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace apptest {
namespace {

// How far a picture strays from another of the same size.
struct Difference {
    double meanChannel = 0.0; // mean absolute difference over every channel, 0..255
    double shareOff = 0.0;    // share of pixels where some channel differs by more than the allowance
};

Difference Compare(const eng::Texture2D& shot, const eng::Texture2D& reference, int allowance) {
    double sum = 0.0;
    std::size_t off = 0;
    const auto& a = shot.Pixels();
    const auto& b = reference.Pixels();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int channels[4] = {std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                                 std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)};
        sum += channels[0] + channels[1] + channels[2] + channels[3];
        off += *std::max_element(std::begin(channels), std::end(channels)) > allowance ? 1 : 0;
    }
    return {sum / (4.0 * static_cast<double>(a.size())),
            static_cast<double>(off) / static_cast<double>(a.size())};
}

class StartScreenLook : public boot_test::RealContainerScene {};

// The start screen at the default window size, held there (its boot stopped, so its panel shows the
// reason, Retry and Quit), two seconds of frames in: most of them drew nothing new and were skipped, and
// the picture is read back from the surface without drawing again. Against the picture the renderer
// made of the same screen before frames could be skipped and bilinear art was stretched ahead of time.
TEST_F(StartScreenLook, MatchesTheReferencePicture) {
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    rendering.SetRenderer(eng::OffscreenRenderer::Create(450, 800));
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    HoldOnTheStartScreen();
    test.StepFrames(120);
    const eng::TexturePtr image = rendering.CaptureScreen({0, 0, 450, 800});
    const eng::TexturePtr reference = eng::PngCodec::ReadFile(
        (std::filesystem::path(GLINTRA_TEST_DIR) / "app/reference/start-screen.png").string());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(image->Width(), reference->Width());
    ASSERT_EQ(image->Height(), reference->Height());
    const Difference difference = Compare(*image, *reference, 24);
    EXPECT_LE(difference.meanChannel, 0.25);
    EXPECT_LE(difference.shareOff, 0.002) << "pixels that differ clearly from the reference";
}

} // namespace
} // namespace apptest
