/*
 * Draws a localized label to pixels to prove that the font picked for a script really has its
 * glyphs. Comparing texts can't show this, since a font without the glyphs still draws something
 * for each character. For each language the tests take one shot with the chosen font and one with
 * the Latin font, then count how many pixels changed between lit and dark. The fixture sets up the
 * renderer, canvas, label and tables that both shots need.
 */
#include "ui/LocalizationText.h"
#include "data/localization/LocalizationTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using eng::SystemLanguage;
using localization_test::LocalizationFixture;
using Row = Table_stringtableRow;

/// Draws headless into a design-sized surface with one canvas holding a localized label.
class LocalizedScreenshot : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        rendering = &test.engine().GetSystem<eng::RenderSystem>();
        auto renderer = eng::OffscreenRenderer::Create(720, 1280);
        ASSERT_NE(renderer, nullptr);
        rendering->SetRenderer(std::move(renderer));
        eng::SceneObject* root = eng::SceneObject::Create("Canvas");
        root->transform()->SetRect({eng::Screen::kDesignWidth, eng::Screen::kDesignHeight});
        root->AddComponent<eng::Canvas>();
        eng::SceneObject* object = eng::SceneObject::Create("Tutorial", root->transform());
        // Kept inactive until its id and size are set, so it is first enabled with its final
        // fields.
        object->SetActive(false);
        object->transform()->SetRect({680.0f, 400.0f});
        label = object->AddComponent<LocalizationText>();
        label->stringTableID = Row::TUTORIAL_INGAME;
        label->fontSize = 40;
        object->SetActive(true);
        ASSERT_TRUE(table_test::LoadShippedTables());
    }

    /// The screen's pixels after a frame, as red values (the text is white on black).
    std::vector<std::uint8_t> Shot() {
        rendering->DrawFrame();
        const eng::TexturePtr shot = rendering->CaptureScreen({0, 0, 720, 1280});
        std::vector<std::uint8_t> reds;
        // Rows are appended one after another, giving 720 x 1280 values; two shots can therefore
        // be compared index by index.
        for (int y = 0; y < shot->Height(); ++y) {
            for (int x = 0; x < shot->Width(); ++x) {
                reds.push_back(shot->GetPixel32(x, y).r);
            }
        }
        return reds;
    }

    eng::RenderSystem* rendering = nullptr;
    LocalizationText* label = nullptr;
};

int Lit(const std::vector<std::uint8_t>& reds) {
    return static_cast<int>(std::count_if(reds.begin(), reds.end(), [](std::uint8_t r) { return r > 128; }));
}

// Both shots must have the same size, since only the length of a bounds the loop. Comparing lit
// against dark ignores small differences in edge smoothing.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += (a[i] > 128) != (b[i] > 128) ? 1 : 0;
    }
    return count;
}

TEST_F(LocalizedScreenshot, ThaiJapaneseAndChineseDrawTheirGlyphsNotBoxes) {
    for (SystemLanguage language : {SystemLanguage::Thai, SystemLanguage::Japanese,
                                    SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
        SCOPED_TRACE(static_cast<int>(language));
        Switch(language);
        ASSERT_NE(label->font(), nullptr);
        EXPECT_TRUE(label->font()->Covers(label->text())) << label->font()->FamilyName();
        const std::vector<std::uint8_t> shown = Shot();
        EXPECT_GT(Lit(shown), 2000);

        // The same text in the Latin font is what empty boxes look like.
        const eng::FontPtr chosen = label->font();
        label->SetFont(fonts().arrFont[0]);
        // The comparison means nothing if the Latin font can draw this text, so the test stops
        // here in that case.
        ASSERT_FALSE(fonts().arrFont[0]->Covers(label->text()));
        const std::vector<std::uint8_t> boxes = Shot();
        // Puts the picked font back; otherwise the picture saved after the loop would show the
        // boxes.
        label->SetFont(chosen);
        // With 3000 lit pixels, for example, more than 1500 must differ.
        EXPECT_GT(Differing(shown, boxes), Lit(shown) / 2) << "the picked font draws like the box fallback";
    }
    rendering->DrawFrame();
    EXPECT_TRUE(rendering->SaveScreenshot((test.TempDir() / "traditional.png").string()));
}

} // namespace
