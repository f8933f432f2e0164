/*
 * Asks the cache for the drawn form of a label, changes one property at a time and asks again.
 * Texture identity and the render count tell whether the text was drawn anew, while line count,
 * pixel size and ink position tell how it was laid out. The cache may return null, so a run is
 * asserted before its first use in a test.
 */
#include "engine/text/TextRunCache.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

namespace {

using eng::Text;
using eng::TextRunCache;

class TextRuns : public ::testing::Test {
protected:
    Text* AddLabel(std::string text, eng::Vector2 size) {
        eng::SceneObject* object = eng::SceneObject::Create("Label");
        object->transform()->SetRect(size);
        Text* label = object->AddComponent<Text>();
        label->SetText(std::move(text));
        label->SetFont(font);
        label->fontSize = 30;
        return label;
    }
    // Columns of the texture that hold any coverage: first and last.
    static std::pair<int, int> InkColumns(const eng::Texture2D& texture, int row0, int row1) {
        // These start values make an empty band come back as {width, -1}, with first greater than
        // last.
        int first = texture.Width();
        int last = -1;
        for (int y = row0; y < row1; ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                if (texture.GetPixel32(x, y).a > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    // Declared first so that the engine exists before any label is made and is destroyed after the
    // cache and the font.
    eng::testing::TestEngine test;
    eng::FontPtr font = eng::FontLibrary::Instance().FindForLanguage("en");
    TextRunCache cache;
};

TEST_F(TextRuns, LabelIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    ASSERT_NE(font, nullptr);
    Text* label = AddLabel("Score 10", {300.0f, 60.0f});
    const eng::TextRun* run = cache.Get(*label, 1.0f);
    ASSERT_NE(run, nullptr);
    // Holding the texture itself keeps it alive, so a newly drawn one cannot reuse its address and
    // pass for the old one in the comparisons below.
    const eng::TexturePtr first = run->texture;
    EXPECT_EQ(cache.Get(*label, 1.0f)->texture, first);
    label->SetColor(eng::Color::FromHex(0xFF0000)); // tinted when drawn, not drawn again
    EXPECT_EQ(cache.Get(*label, 1.0f)->texture, first);
    EXPECT_EQ(cache.RenderCount(), 1u);

    label->SetText("Score 11");
    (void)cache.Get(*label, 1.0f);
    label->fontSize = 31;
    (void)cache.Get(*label, 1.0f);
    (void)cache.Get(*label, 0.5f); // the screen's scale changed
    label->transform()->SetSizeDelta({200.0f, 60.0f});
    (void)cache.Get(*label, 0.5f);
    // The first drawing plus four changes: text, font size, scale and rectangle. The colour change
    // adds nothing.
    EXPECT_EQ(cache.RenderCount(), 5u);

    label->SetText("");
    // Empty text gives no run at all, so callers must check for null before using the result.
    EXPECT_EQ(cache.Get(*label, 0.5f), nullptr);
}

TEST_F(TextRuns, RunsOfDestroyedLabelsAreReleased) {
    ASSERT_NE(font, nullptr);
    Text* label = AddLabel("gone soon", {300.0f, 60.0f});
    // A weak pointer watches the texture without owning it. A shared one would keep it alive and
    // the final check could not succeed.
    std::weak_ptr<eng::Texture2D> texture = cache.Get(*label, 1.0f)->texture;
    eng::Destroy(label->gameObject());
    test.StepFrames(1);
    cache.ReleaseUnused();
    EXPECT_TRUE(texture.expired());
}

TEST_F(TextRuns, WrapsAtTheRectangleAndAlignsEachLine) {
    ASSERT_NE(font, nullptr);
    Text* label = AddLabel("wide first line\nshort", {400.0f, 200.0f});
    label->alignment = eng::TextAnchor::UpperRight;
    const eng::TextRun* run = cache.Get(*label, 1.0f);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->lineCount, 2);
    const eng::Texture2D& texture = *run->texture;
    // With two lines, half the height separates them. Row 0 is the bottom, so the lower half holds
    // the second line.
    const int half = texture.Height() / 2;
    const auto [shortFirst, shortLast] = InkColumns(texture, 0, half); // bottom line: "short"
    const auto [wideFirst, wideLast] = InkColumns(texture, half, texture.Height());
    EXPECT_GT(shortFirst, wideFirst + 40); // pushed to the right
    EXPECT_NEAR(shortLast, wideLast, 3);   // both end at the right edge

    label->alignment = eng::TextAnchor::UpperLeft;
    label->transform()->SetSizeDelta({120.0f, 200.0f});
    // Fetched again after the change, as the earlier run describes the old layout.
    run = cache.Get(*label, 1.0f);
    EXPECT_GE(run->lineCount, 3); // "wide first line" no longer fits on one line
    EXPECT_LE(run->texture->Width(), 120);
}

TEST_F(TextRuns, BestFitShrinksDownToHalfTheSize) {
    ASSERT_NE(font, nullptr);
    Text* label = AddLabel("A rather long sentence for a small box", {200.0f, 60.0f});
    label->fontSize = 40;
    label->bestFit = true;
    const eng::TextRun* run = cache.Get(*label, 1.0f);
    ASSERT_NE(run, nullptr);
    EXPECT_LT(run->pixelSize, 40);
    EXPECT_GE(run->pixelSize, 20);
    // Twenty is half of 40, the smallest size allowed. There the text may still overflow, so the
    // box is checked only when shrinking stopped above it.
    if (run->pixelSize > 20) {
        EXPECT_LE(run->size.x, 200.0f);
        EXPECT_LE(run->size.y, 60.0f);
    }
    label->SetText("Fits");
    // The same label was shrunk a moment ago, so the size must be worked out afresh from the font
    // size, not from the last result.
    EXPECT_EQ(cache.Get(*label, 1.0f)->pixelSize, 40); // text that fits keeps its size
    label->bestFit = false;
    label->SetText("A rather long sentence for a small box");
    EXPECT_EQ(cache.Get(*label, 1.0f)->pixelSize, 40);
}

TEST_F(TextRuns, BestFitShrinksRatherThanCutAWordWhileSomeSizeKeepsItWhole) {
    ASSERT_NE(font, nullptr);
    // At 40 px "Unbreakable" is wider than the box and would be cut; smaller, it fits whole.
    const int whole = font->MeasureWidth("Unbreakable", 40);
    // The box is 80 % as wide as the word at full size, while 400 of height leaves plenty of room.
    // Width alone therefore forces the shrinking, to roughly 32 px.
    Text* label = AddLabel("An Unbreakable word", {static_cast<float>(whole) * 0.8f, 400.0f});
    label->fontSize = 40;
    label->bestFit = true;
    const eng::TextRun* run = cache.Get(*label, 1.0f);
    ASSERT_NE(run, nullptr);
    EXPECT_LT(run->pixelSize, 40);
    // The cast rounds the box width down, so the word has to fit in whole pixels.
    EXPECT_LE(font->MeasureWidth("Unbreakable", run->pixelSize), static_cast<int>(whole * 0.8f));
    EXPECT_EQ(run->lineCount, 3) << "a line per word, none cut";

    // A word too long even at half the size is cut at the largest size whose lines fit.
    label->SetText(std::string(20, 'W'));
    run = cache.Get(*label, 1.0f);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->pixelSize, 40) << "the box is tall enough for the cut lines at full size";
    // At 40 px the twenty letters must have been cut into several lines, since no size from 20 up
    // keeps them whole.
    EXPECT_GT(run->lineCount, 1);
}

} // namespace
