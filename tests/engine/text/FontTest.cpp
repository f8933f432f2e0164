/*
 * Measures and draws short texts with installed fonts, then checks widths and the pixels written.
 * Fonts come from the shared library, so a test may receive one that has been used before.
 */
#include "engine/text/Font.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

namespace {

// Counts pixels with any alpha at all, so soft glyph edges count too; it serves to compare the
// amount of ink in two textures.
int CoveredCells(const eng::Texture2D& texture) {
    int covered = 0;
    for (const eng::Color32& cell : texture.Pixels()) {
        covered += cell.a > 0 ? 1 : 0;
    }
    return covered;
}

TEST(Font, ThaiMarksAreShapedOntoTheirConsonants) {
    eng::FontPtr thai = eng::FontLibrary::Instance().FindForLanguage("th");
    ASSERT_NE(thai, nullptr);
    EXPECT_EQ(thai->ScriptName(), "Thai");
    // ที่นี่ is ท and น, each with a vowel above and a tone mark above that: the marks take no room.
    const int shaped = thai->MeasureWidth("ที่นี่", 32);
    const int bare = thai->MeasureWidth("ทน", 32);
    EXPECT_GT(bare, 0);
    EXPECT_NEAR(shaped, bare, 2);

    // Both textures get the same size, taken from the marked text plus 4 spare columns, so the ink
    // counts compare like with like.
    eng::Texture2D withMarks(shaped + 4, thai->LineHeight(32));
    eng::Texture2D without(shaped + 4, thai->LineHeight(32));
    ASSERT_TRUE(thai->DrawRun("ที่นี่", 32, withMarks, 0, 0));
    ASSERT_TRUE(thai->DrawRun("ทน", 32, without, 0, 0));
    EXPECT_GT(CoveredCells(withMarks), CoveredCells(without)); // the marks are drawn, not dropped
}

TEST(Font, OpensEachPixelSizeOnceAndMeasuresWiderAtLargerSizes) {
    eng::FontPtr font = eng::FontLibrary::Instance().FindForLanguage("en");
    ASSERT_NE(font, nullptr);
    // The font may already have sizes open from earlier use, so only the growth is checked. Two
    // sizes are new, and measuring again at 101 must not open a third.
    const std::size_t before = font->OpenSizeCount();
    const int small = font->MeasureWidth("Glintra", 101);
    const int large = font->MeasureWidth("Glintra", 202);
    EXPECT_EQ(font->MeasureWidth("Glintra", 101), small);
    EXPECT_EQ(font->OpenSizeCount(), before + 2);
    // Integer form of 1.9 times: a width of 300 must grow beyond 570. Exactly double is not
    // demanded, since glyph widths are rounded at each size.
    EXPECT_GT(large, small * 19 / 10);
    EXPECT_GT(font->LineSkip(40), 40);
    EXPECT_EQ(font->MeasureWidth("", 40), 0);
}

TEST(Font, DrawRunWritesWhiteCoverageAtItsPlace) {
    eng::FontPtr font = eng::FontLibrary::Instance().FindForLanguage("en");
    ASSERT_NE(font, nullptr);
    eng::Texture2D texture(120, 60);
    // The run starts at column 60, the middle of the texture, so ink in the left half would mean
    // the offset was ignored.
    ASSERT_TRUE(font->DrawRun("HH", 30, texture, 60, 0));
    int leftHalf = 0;
    int rightHalf = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const eng::Color32 cell = texture.GetPixel32(x, y);
            if (cell.a > 0) {
                // The colour stays white even at soft edges; coverage is carried by alpha alone.
                EXPECT_EQ(cell.r, 255);
                (x < 60 ? leftHalf : rightHalf) += 1;
            }
        }
    }
    EXPECT_EQ(leftHalf, 0);
    EXPECT_GT(rightHalf, 50);
    EXPECT_EQ(texture.GetPixel32(70, 1).a, 0); // placed from the top row down: the bottom rows stay empty
}

TEST(Font, BadFilesAndScriptsAreRefused) {
    eng::LogCapture log;
    EXPECT_EQ(eng::Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    eng::FontPtr font = eng::FontLibrary::Instance().FindForLanguage("en");
    ASSERT_NE(font, nullptr);
    // Seven letters, where a script tag such as "Thai" has four.
    EXPECT_FALSE(font->SetScriptName("Thaiish"));
}

} // namespace
