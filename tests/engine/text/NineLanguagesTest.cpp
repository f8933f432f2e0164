/*
 * Renders one label for each of nine languages into a single picture, using the font the library
 * finds for each code, then checks the laid-out run and the lit pixels label by label. A second
 * test shows that the Latin font alone could not serve them all.
 */
#include "engine/render/OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

class NineLanguages : public OffscreenFixture {};

TEST_F(NineLanguages, EachLineDrawsWithTheFontFoundForItsLanguage) {
    struct Line {
        const char* language;
        const char* text;
    };
    const Line lines[] = {
        {"en", "Every pixel comes home"},         {"ko", "모든 픽셀이 돌아와요"},
        {"ja", "すべてのピクセルが帰ってくる"},   {"zh-cn", "每一个像素都回家了"},
        {"zh-tw", "每一個像素都回家了"},          {"th", "พิกเซลทุกจุดกลับบ้านแล้ว"},
        {"de", "Jedes Pixel kehrt heim – schön"}, {"fr", "Chaque pixel rentre à la maison"},
        {"es", "¡Cada píxel vuelve a casa!"},
    };
    UseSurface(720, 1280);
    std::vector<eng::Text*> labels;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        eng::SceneObject* object = eng::SceneObject::Create(lines[i].language, canvas);
        // Centres run from y = 500 down to -380 in steps of 110; with labels 100 tall, a gap of 10
        // keeps neighbouring bands apart.
        object->transform()->SetLocalPosition({0.0f, 500.0f - 110.0f * static_cast<float>(i)});
        object->transform()->SetRect({700.0f, 100.0f});
        auto* label = object->AddComponent<eng::Text>();
        label->SetText(lines[i].text);
        label->SetFont(eng::FontLibrary::Instance().FindForLanguage(lines[i].language));
        label->fontSize = 40;
        labels.push_back(label);
    }
    const auto shot = Shot();
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].language);
        ASSERT_NE(labels[i]->font(), nullptr);
        // Checked apart from the pixels, because a font commonly draws a placeholder box for a
        // missing glyph, and that would light pixels too.
        EXPECT_TRUE(labels[i]->font()->Covers(lines[i].text)) << labels[i]->font()->FamilyName();
        const eng::TextRun* run = rendering.textRuns().Get(*labels[i], 1.0f);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->lineCount, 1);
        // White glyph pixels on the black screen inside the label's band.
        const int top = 640 + 550 - 110 * static_cast<int>(i);
        int lit = 0;
        // Rows count up from the bottom, with the canvas centre at 640. The first label's top edge
        // is 640 + 500 + 50 = 1190, so rows 1090 to 1189 are read; the last label uses rows 210 to
        // 309.
        for (int y = top - 100; y < top; ++y) {
            for (int x = 0; x < 720; ++x) {
                // On white over black one channel is enough, and the limit leaves out faint edge
                // pixels.
                lit += shot->GetPixel32(x, y).r > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 300);
    }
}

TEST(FontCoverage, LatinFontLacksTheOtherScripts) {
    const eng::FontPtr latin = eng::FontLibrary::Instance().FindForLanguage("en");
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(latin->Covers("Jedes Pixel – schön, ¡píxel!"));
    for (const char* text : {"모든", "すべて", "像素", "พิกเซล"}) {
        EXPECT_FALSE(latin->Covers(text)) << text;
    }
}

} // namespace
} // namespace rendertest
