/*
 * Checks when a label gets its text and font, and what makes it refresh. A label with a table id
 * fills when it is enabled if the string table and the font manager are ready; otherwise it looks
 * again every WAIT_SECONDS. Once filled, a label that follows the language is refreshed by Switch
 * without any time being stepped, while a static one waits until it is shown again. An id of 0
 * marks a label whose text is set by code and which takes only its font from the manager.
 */
#include "ui/LocalizationText.h"
#include "data/localization/LocalizationTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Font.h"

namespace {

using eng::SystemLanguage;
using localization_test::LocalizationFixture;
using Row = Table_stringtableRow;

class Labels : public LocalizationFixture {
protected:
    // The object is switched off before the component is added, so that the id and font type are
    // already set when the label is first enabled. Adding it to an active object would enable it
    // with its default fields.
    static LocalizationText*
    MakeLabel(const char* name, int id,
              LocalizationText::E_FontType type = LocalizationText::E_FontType::LOCALIZATION) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        object->SetActive(false);
        auto* label = object->AddComponent<LocalizationText>();
        label->stringTableID = id;
        label->eFontType = type;
        object->SetActive(true);
        return label;
    }
};

TEST_F(Labels, ALabelEnabledBeforeTheTablesShowsItsTextWithinAFifthOfASecondAfter) {
    LocalizationText* label = MakeLabel("ok", Row::OK);
    // Several checks pass without a table; the label must stay empty and keep trying.
    test.StepSeconds(0.5);
    EXPECT_EQ(label->text(), "");

    Switch(SystemLanguage::German);
    ASSERT_TRUE(table_test::LoadShippedTables());
    // No time has passed since the tables were loaded, and loading them doesn't notify the label.
    EXPECT_EQ(label->text(), "") << "the label waits for its next check";
    test.StepSeconds(LocalizationText::WAIT_SECONDS);
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(label->font().get(), fonts().arrFont[1].get());

    LocalizationText* later = MakeLabel("cancel", Row::CANCEL);
    EXPECT_EQ(later->text(), "Abbrechen") << "once the tables are there a label fills at once";
}

TEST_F(Labels, StartScreenTextsShowAtOnceBeforeTheTablesAndFollowTheLanguage) {
    LocalizationText* subtitle = MakeLabel("subtitle", Row::GAME_SUBTITLE);
    LocalizationText* cancel = MakeLabel("cancel", Row::CANCEL);
    LocalizationText* free = MakeLabel("count", 0);
    EXPECT_EQ(subtitle->text(), "pixel puzzle") << "built in, so no table is needed";
    EXPECT_EQ(subtitle->font().get(), fonts().arrFont[0].get());
    EXPECT_EQ(cancel->text(), "") << "other texts wait for the string table";
    EXPECT_EQ(free->font().get(), fonts().arrFont[0].get()) << "a code-set label needs only the font";

    Switch(SystemLanguage::Japanese);
    // No step is needed after Switch: built-in texts and code-set labels change with the language
    // even though no table was loaded, while the Cancel label stays empty.
    EXPECT_EQ(subtitle->text(), "ピクセルパズル");
    EXPECT_EQ(subtitle->font().get(), fonts().systemFont().get());
    EXPECT_EQ(free->font().get(), fonts().systemFont().get());
    EXPECT_EQ(cancel->text(), "");
}

TEST_F(Labels, ArgumentsFillTheTextAndStayThroughALanguageChange) {
    LocalizationText* label = MakeLabel("reason", Row::BOOT_DAMAGED_FILES);
    // The second id replaces the one from MakeLabel, and the path takes the place of {0} in the
    // text.
    label->SetStringTableID(Row::BOOT_FOLDER_NOT_WRITABLE, {"/home/player/.local/share/glintra"});
    EXPECT_TRUE(label->text().starts_with("The game can't write to its data folder:\n/home/player/"))
        << label->text();
    EXPECT_EQ(label->text().find("{0}"), std::string::npos);
    // The label must keep its argument list, because the Korean text is a new pattern that has to
    // be filled again with the same path.
    Switch(SystemLanguage::Korean);
    EXPECT_NE(label->text().find("폴더"), std::string::npos) << label->text();
    EXPECT_NE(label->text().find("\n/home/player/.local/share/glintra\n"), std::string::npos)
        << label->text();
    // Called without arguments, so the earlier path must not leak into the new text.
    label->SetStringTableID(Row::BOOT_BROKEN_TABLE);
    EXPECT_EQ(label->text().find("/home"), std::string::npos)
        << "arguments belong to the text they were given with";
}

TEST_F(Labels, ALabelEnabledBeforeTheFontManagerFollowsItOnceItIsThere) {
    // Takes away the font manager before the label exists, so enabling the label finds nothing to
    // take a font from or to listen to.
    FontManager::Release();
    test.StepFrames(1);
    LocalizationText* label = MakeLabel("subtitle", Row::GAME_SUBTITLE);
    EXPECT_EQ(label->text(), "");
    // The fonts are bound before Initialize, and the waiting label picks them up at its next
    // check.
    fonts().arrFont = FontManager::LoadBoundFonts();
    fonts().Initialize();
    test.StepSeconds(LocalizationText::WAIT_SECONDS);
    EXPECT_EQ(label->text(), "pixel puzzle");
    // No time is stepped after this switch, so the German text can only come from the language
    // change, not from another timed check.
    Switch(SystemLanguage::German);
    EXPECT_EQ(label->text(), "Pixel-Puzzle") << "it listens to the language changes now";
    EXPECT_EQ(label->font().get(), fonts().arrFont[1].get());
}

TEST_F(Labels, CodeCannotOverwriteATableText) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    LocalizationText* label = MakeLabel("hearts_full", Row::HEART_FULL);
    table_test::ErrorLines errors;
    // The label has a non-zero id, so the call is refused with an error that names the object, and
    // the table text stays. The label with id 0 below accepts its text.
    label->SetText("5 / 5");
    EXPECT_EQ(label->text(), "FULL");
    EXPECT_TRUE(errors.Contains("hearts_full set stringTableId"));

    LocalizationText* free = MakeLabel("coin_count", 0);
    free->SetText("1,200");
    EXPECT_EQ(free->text(), "1,200");
}

TEST_F(Labels, ALanguageChangeRefreshesFollowingLabelsAndStaticOnesOnTheirNextShow) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    LocalizationText* following = MakeLabel("following", Row::CANCEL);
    LocalizationText* fixed = MakeLabel("fixed", Row::CANCEL, LocalizationText::E_FontType::STATIC);
    const eng::FontPtr englishFont = fonts().arrFont[0];
    // A static label isn't given a font by the manager, so the test sets one to see that it
    // survives the refresh.
    fixed->SetFont(englishFont);
    ASSERT_EQ(following->text(), "Cancel");

    Switch(SystemLanguage::Korean);
    EXPECT_EQ(following->text(), "취소");
    EXPECT_EQ(following->font().get(), fonts().arrFont[1].get());
    EXPECT_EQ(fixed->text(), "Cancel");

    // Hiding and showing enables the label again, which is when a static label reads its text in
    // the current language.
    fixed->gameObject()->SetActive(false);
    fixed->gameObject()->SetActive(true);
    EXPECT_EQ(fixed->text(), "취소");
    EXPECT_EQ(fixed->font().get(), englishFont.get()) << "a static label keeps its font";
}

TEST_F(Labels, ASystemFontLabelTakesTheFontOfTheCurrentScript) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    Switch(SystemLanguage::Thai);
    LocalizationText* label =
        MakeLabel("system", Row::TUTORIAL_THUMBNAIL, LocalizationText::E_FontType::SYSTEM);
    ASSERT_NE(label->font(), nullptr);
    EXPECT_TRUE(label->font()->Covers(label->text())) << label->text();
    EXPECT_EQ(label->text(), "แตะที่ภาพเพื่อเริ่มเล่น!");
}

TEST_F(Labels, AnIdTheTableLacksLeavesTheTextAsItWas) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    table_test::ErrorLines errors;
    LocalizationText* label = MakeLabel("missing", 987654);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(errors.Contains("Table_stringtable is null [ id = 987654, "));
}

// Uses its own lambda instead of MakeLabel because one label has to stay inactive, and the table
// id is left at its default.
TEST_F(Labels, SettingAFontRefreshesOnlyActiveLabelsThatFollowTheLanguage) {
    auto makeLabel = [](const char* name, LocalizationText::E_FontType type, bool active) {
        eng::SceneObject* object = eng::SceneObject::Create(name);
        object->SetActive(false);
        auto* label = object->AddComponent<LocalizationText>();
        label->eFontType = type;
        object->SetActive(active);
        return label;
    };
    LocalizationText* following = makeLabel("following", LocalizationText::E_FontType::LOCALIZATION, true);
    LocalizationText* fixed = makeLabel("fixed", LocalizationText::E_FontType::STATIC, true);
    LocalizationText* hidden = makeLabel("hidden", LocalizationText::E_FontType::LOCALIZATION, false);
    ASSERT_TRUE(table_test::LoadShippedTables());

    fonts().SetFont(fonts().arrFont[1]);
    EXPECT_EQ(following->font().get(), fonts().arrFont[1].get());
    // The static label is active but doesn't follow the language; the hidden one would follow it
    // but isn't active. Each fails one of the two conditions, so neither gets a font.
    EXPECT_EQ(fixed->font().get(), nullptr);
    EXPECT_EQ(hidden->font().get(), nullptr);
}

} // namespace
