/*
 * Checks which font serves each language and whether that font can draw what the game shows in it.
 * A switch sets the language and then initializes the font manager, which picks either one of the
 * two fonts bound in arrFont or a system font found for the language. Fonts are compared by
 * pointer, so the tests also prove that a font is reused instead of loaded again. The coverage
 * test walks the shipped string table, so a new text with a missing glyph fails here.
 */
#include "data/LanguageTable.h"
#include "data/localization/LocalizationTestSupport.h"
#include "engine/text/Font.h"

namespace {

using eng::SystemLanguage;
using localization_test::LocalizationFixture;
using Row = Table_stringtableRow;

class Fonts : public LocalizationFixture {};

bool IsLanguageName(int id) {
    // The range is half open: the id at FIRST + COUNT is no longer a language name.
    return id >= Row::LANGUAGE_NAME_FIRST && id < Row::LANGUAGE_NAME_FIRST + Row::LANGUAGE_NAME_COUNT;
}

TEST_F(Fonts, TheBoundFontsAreALatinSansAndAFontWithHangul) {
    // The order matters as well as the count: the other tests expect the Latin font at index 0 and
    // the one with Hangul at index 1.
    ASSERT_EQ(fonts().arrFont.size(), 2u);
    ASSERT_NE(fonts().arrFont[0], nullptr);
    ASSERT_NE(fonts().arrFont[1], nullptr);
    EXPECT_EQ(fonts().arrFont[0]->FamilyName(), FontManager::ENGLISH_FAMILY);
    EXPECT_EQ(fonts().arrFont[1]->FamilyName(), FontManager::BOUND_FAMILY);
}

TEST_F(Fonts, EachLanguageGetsTheFontThePlanNames) {
    struct Case {
        SystemLanguage language;
        int boundIndex; // -1: an operating-system font
    };
    const Case cases[] = {
        {SystemLanguage::English, 0},
        {SystemLanguage::Korean, 1},
        {SystemLanguage::German, 1},
        {SystemLanguage::French, 1},
        {SystemLanguage::Spanish, 1},
        {SystemLanguage::Russian, 1},
        {SystemLanguage::Unknown, 1},
        {SystemLanguage::Japanese, -1},
        {SystemLanguage::ChineseSimplified, -1},
        {SystemLanguage::ChineseTraditional, -1},
        {SystemLanguage::Thai, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Switch(c.language);
        const eng::FontPtr expected =
            c.boundIndex >= 0 ? fonts().arrFont[c.boundIndex] : fonts().systemFont();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(fonts().currentFont.get(), expected.get());
    }
}

TEST_F(Fonts, EveryShippedTextHasItsGlyphsInTheFontOfItsLanguage) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    const std::vector<Table_stringtableRow> rows = TableManager::Instance()->All<Table_stringtableRow>();
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(language.tag);
        // Asks for the font by language and leaves the current language alone, so the loop needs
        // no switch.
        const eng::FontPtr font = fonts().GetFontForLanguage(language.code);
        ASSERT_NE(font, nullptr);
        for (const Table_stringtableRow& row : rows) {
            if (IsLanguageName(row.id)) {
                continue; // each language name is written in its own script
            }
            std::string text = row.GetText(language.code);
            // A line break needs no glyph, and a font without one for it would fail the check for
            // no reason.
            std::erase(text, '\n');
            EXPECT_TRUE(font->Covers(text)) << font->FamilyName() << " lacks a glyph of text " << row.id;
        }
    }
    // The names skipped above are checked here, each against the font of the language it names.
    // Name i belongs to entry i of the language table, so both must keep the same order; the
    // English column holds the name in its own script.
    for (int i = 0; i < Row::LANGUAGE_NAME_COUNT; ++i) {
        const LanguageTable::Language& language = LanguageTable::All()[i];
        const std::string& name =
            TableManager::Instance()->Get<Table_stringtableRow>(Row::LanguageNameId(i))->English;
        EXPECT_TRUE(fonts().GetFontForLanguage(language.code)->Covers(name)) << name;
    }
}

TEST_F(Fonts, TheSystemFontFollowsTheLanguageItMustShow) {
    Switch(SystemLanguage::Japanese);
    const eng::FontPtr japanese = fonts().systemFont();
    ASSERT_NE(japanese, nullptr);
    EXPECT_TRUE(japanese->Covers("ひらがなとカタカナ"));
    EXPECT_EQ(fonts().systemFont().get(), japanese.get()) << "made once and kept";

    // The font kept for Japanese must not be handed out for Thai; the switch has to lead to a new
    // choice.
    Switch(SystemLanguage::Thai);
    const eng::FontPtr thai = fonts().systemFont();
    ASSERT_NE(thai, nullptr);
    EXPECT_TRUE(thai->Covers("ภาษาไทย"));
    EXPECT_EQ(thai->ScriptName(), "Thai") << "Thai marks need the script set";
    EXPECT_EQ(fonts().currentFont.get(), thai.get());
}

TEST_F(Fonts, TheBoldFaceKeepsTheFamilyTheScriptAndTheCoverageOfItsLanguage) {
    for (SystemLanguage code : {SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Japanese,
                                SystemLanguage::Thai}) {
        const LanguageTable::Language& language = LanguageTable::Of(code);
        SCOPED_TRACE(language.tag);
        const eng::FontPtr regular = fonts().GetFontForLanguage(code);
        ASSERT_NE(regular, nullptr);
        const eng::FontPtr bold = fonts().GetBoldFont(regular);
        ASSERT_NE(bold, nullptr);
        // Differing pointers and paths show a real second face, not the regular one returned as a
        // fallback.
        EXPECT_NE(bold.get(), regular.get()) << "every shipped family has a bold face";
        EXPECT_NE(bold->Path(), regular->Path());
        EXPECT_EQ(bold->FamilyName(), regular->FamilyName());
        EXPECT_EQ(bold->ScriptName(), regular->ScriptName());
        EXPECT_TRUE(bold->Covers(language.coverageSample));
        EXPECT_EQ(fonts().GetBoldFont(regular).get(), bold.get()) << "found once and kept";
    }
    // A missing regular font gives no bold font, and the call must not fail on it.
    EXPECT_EQ(fonts().GetBoldFont(nullptr), nullptr);
}

TEST_F(Fonts, WithoutBoundFontsTheErrorIsLoggedAndASystemFontServes) {
    table_test::ErrorLines errors;
    fonts().arrFont.clear();
    // Sets the language alone, without the font step of Switch(), so GetFont() meets the empty
    // array before Initialize() has found a system font.
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::Korean);
    EXPECT_EQ(fonts().GetFont(), nullptr);
    EXPECT_TRUE(errors.Contains("bind the fonts in arrFont"));
    fonts().Initialize();
    ASSERT_NE(fonts().currentFont, nullptr);
    EXPECT_TRUE(fonts().currentFont->Covers("한국어"));
}

} // namespace
