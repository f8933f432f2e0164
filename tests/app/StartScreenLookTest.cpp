#include "ChildProcess.h"

#include "engine/graphics/PngCodec.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace apptest {
namespace {

using namespace std::chrono_literals;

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

// The start screen two seconds in (past its fade-in; the loading squares at a known step), drawn
// headless at the default window size, against the picture the renderer made before frames were
// allowed to skip drawing and before bilinear art was stretched ahead of time.
TEST(StartScreenLook, MatchesTheReferencePicture) {
    eng::testing::TestEngine test; // for its temporary folder
    const std::string shot = (test.TempDir() / "start.png").string();
    const std::string output = (test.TempDir() / "output.txt").string();
    std::string error;
    auto child = ChildProcess::Start({{GLINTRA_EXECUTABLE, "--headless", "--frames", "120", "--screenshot",
                                       shot, "--data-dir", (test.TempDir() / "data").string()},
                                      {"XDG_DATA_HOME=" + test.TempDir().string(), "SDL_AUDIODRIVER=dummy"},
                                      output},
                                     error);
    ASSERT_NE(child, nullptr) << error;
    ASSERT_EQ(child->Wait(60s).value_or(-1), 0) << ReadText(output);

    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot);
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
