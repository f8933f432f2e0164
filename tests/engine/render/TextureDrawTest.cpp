#include "OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/render/NullRenderer.h"

#include <memory>

namespace rendertest {
namespace {

using eng::Vector2;

// A 2 × 2 checker: red and blue on the bottom row, blue and red on the top.
eng::TexturePtr Checker() {
    auto texture = std::make_shared<eng::Texture2D>(2, 2, kRed);
    texture->SetPixel32(1, 0, kBlue);
    texture->SetPixel32(0, 1, kBlue);
    texture->Apply();
    return texture;
}

class TextureDraw : public OffscreenFixture {
protected:
    // The checker stretched over 200 × 200 design units (100 × 100 pixels) at the centre.
    eng::Image* AddChecker(const eng::TexturePtr& texture) {
        eng::Image* image = AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kWhite);
        image->SetSprite(eng::Sprite::Create(texture));
        return image;
    }
};

TEST_F(TextureDraw, PointFilteringKeepsCellsCrispAndOrientedWhenScaled) {
    AddChecker(Checker());
    const auto shot = Shot();
    // Cell (0, 0) is the lower-left quarter; every pixel of a quarter has its cell's exact colour, up
    // to the seam.
    for (const auto& [x, y, expected] :
         {std::tuple{130, 270, kRed}, std::tuple{179, 319, kRed}, std::tuple{180, 319, kBlue},
          std::tuple{179, 320, kBlue}, std::tuple{180, 320, kRed}, std::tuple{229, 369, kRed}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(shot->GetPixel32(x, y), expected);
    }
}

TEST_F(TextureDraw, BilinearFilteringBlendsAcrossTheSeam) {
    auto texture = Checker();
    texture->filterMode = eng::FilterMode::Bilinear;
    AddChecker(texture);
    const eng::Color32 seam = Shot()->GetPixel32(179, 300);
    EXPECT_GT(seam.r, 20);
    EXPECT_GT(seam.b, 20); // a mix of both cells: what point filtering must not do
}

TEST_F(TextureDraw, TextureUploadsOnceAndAgainOnlyAfterApply) {
    auto texture = Checker();
    AddChecker(texture);
    EXPECT_EQ(AtDesign(Shot(), {-50.0f, -50.0f}), kRed);
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 1u);
    test.StepFrames(3);
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 1u);

    texture->SetPixel32(0, 0, kGreen); // written but not applied: the screen keeps the uploaded cells
    EXPECT_EQ(AtDesign(Shot(), {-50.0f, -50.0f}), kRed);
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 1u);

    texture->Apply();
    EXPECT_EQ(AtDesign(Shot(), {-50.0f, -50.0f}), kGreen);
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 2u);
    test.StepFrames(2);
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 2u);
}

TEST_F(TextureDraw, ATextureMadeWhereAFreedOneLivedIsUploadedAfresh) {
    eng::Image* image = AddChecker(Checker());
    Shot();
    for (int i = 0; i < 4; ++i) {
        // Same size, so the allocator may well reuse the address; the colour must still be the new one.
        auto texture = std::make_shared<eng::Texture2D>(2, 2, i % 2 ? kGreen : kBlue);
        image->SetSprite(eng::Sprite::Create(texture));
        EXPECT_EQ(AtDesign(Shot(), {-50.0f, -50.0f}), i % 2 ? kGreen : kBlue);
    }
}

TEST_F(TextureDraw, ImageColourTintsItsTexture) {
    eng::Image* image = AddChecker(Checker());
    image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    const eng::Color32 pixel = AtDesign(Shot(), {-50.0f, -50.0f});
    EXPECT_NEAR(pixel.r, 128, 2);
    EXPECT_EQ(pixel.b, 0);
}

TEST_F(TextureDraw, CaptureReadsAScreenRectangleBottomRowFirst) {
    AddImage({0.0f, -320.0f}, {720.0f, 640.0f}, kRed); // lower half of the screen
    AddImage({0.0f, 320.0f}, {720.0f, 640.0f}, kBlue);
    rendering.DrawFrame();
    const eng::TexturePtr capture = rendering.CaptureScreen({340, 310, 30, 20});
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->Width(), 30);
    ASSERT_EQ(capture->Height(), 20);
    EXPECT_EQ(capture->GetPixel32(0, 0), kRed);   // screen row 310
    EXPECT_EQ(capture->GetPixel32(0, 9), kRed);   // row 319
    EXPECT_EQ(capture->GetPixel32(0, 10), kBlue); // row 320
    EXPECT_EQ(capture->GetPixel32(19, 19), kBlue);
    EXPECT_EQ(capture->GetPixel32(25, 5), (eng::Color32{0, 0, 0, 0})); // column 365 is off the screen
    EXPECT_EQ(rendering.CaptureScreen({0, 0, 0, 10}), nullptr);
}

TEST_F(TextureDraw, ScreenshotIsAPngOfTheWholeScreen) {
    AddImage({0.0f, -320.0f}, {720.0f, 640.0f}, kRed);
    rendering.DrawFrame();
    const std::string path = (test.TempDir() / "shot.png").string();
    ASSERT_TRUE(rendering.SaveScreenshot(path));
    const eng::TexturePtr read = eng::PngCodec::ReadFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 360);
    EXPECT_EQ(read->Height(), 640);
    EXPECT_EQ(read->GetPixel32(10, 10), kRed);
    EXPECT_EQ(read->GetPixel32(10, 600), kBlack);
}

TEST(NullRendering, DrawsNothingAndReadsBackBlack) {
    eng::testing::TestEngine test;
    eng::Screen::SetSize(100, 50);
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    test.StepFrames(2);
    const eng::TexturePtr capture = rendering.CaptureScreen({90, 0, 20, 10});
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->GetPixel32(5, 5), kBlack);
    EXPECT_EQ(capture->GetPixel32(15, 5), (eng::Color32{0, 0, 0, 0})); // beyond the 100-pixel screen
    EXPECT_EQ(rendering.renderer().TextureUploadCount(), 0u);
    EXPECT_EQ(eng::Screen::width(), 100); // the null renderer takes the screen as it is
    eng::Screen::SetSize(720, 1280);
}

} // namespace
} // namespace rendertest
