/*
 * Follows the language choice from the device locale through the stored setting to what the player
 * sees: texts, font and digit grouping. FirstStart() deletes the stored choice before starting and
 * Start() keeps it, which is how the tests tell a new player from a returning one. The stored
 * number is the language itself, even when its texts fall back to English.
 */
#include "data/localization/LocalizationTestSupport.h"

namespace {

using eng::SystemLanguage;
using localization_test::LocalizationFixture;
using Row = Table_stringtableRow;

class Localization : public LocalizationFixture {
protected:
    /// The text of a string-table row in the current language.
    static std::string Text(int id) {
        // The row is dereferenced unchecked, so the tables must be loaded and the id must exist.
        return TableManager::Instance()->Get<Table_stringtableRow>(id)->GetLocalString();
    }
};

TEST_F(Localization, AFirstStartStoresTheDeviceLanguageAndALaterStartKeepsIt) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    FirstStart("de_DE.UTF-8");
    fonts().Initialize();
    EXPECT_EQ(StoredLanguage(), 15);
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(Text(Row::CANCEL), "Abbrechen");
    EXPECT_EQ(fonts().currentFont.get(), fonts().arrFont[1].get());
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, true), "1.234.567");

    // Start() leaves the stored 15 in place, so the Japanese locale is not consulted for the
    // choice.
    Start("ja_JP.UTF-8");
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), SystemLanguage::German)
        << "the stored choice wins over the device";
    EXPECT_EQ(Text(Row::CANCEL), "Abbrechen");
}

TEST_F(Localization, ALanguageOutsideTheNineIsStoredAndServedEnglish) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    FirstStart("ru_RU.UTF-8");
    fonts().Initialize();
    EXPECT_EQ(StoredLanguage(), static_cast<int>(SystemLanguage::Russian));
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(Text(Row::CANCEL), "Cancel");
    // Russian borrows the English texts but not the English font: it gets index 1, where English
    // has index 0.
    EXPECT_EQ(fonts().currentFont.get(), fonts().arrFont[1].get());
}

TEST_F(Localization, AnUnknownDeviceLanguageIsStoredAndServedEnglish) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    FirstStart("tlh");
    // The store keeps 42 and not the 10 of English, so the fallback does not turn into a choice of
    // English.
    EXPECT_EQ(StoredLanguage(), 42);
    EXPECT_EQ(Text(Row::QUIT_QUESTION), "Do you want to quit the game?");
}

TEST_F(Localization, WithNeitherALanguageNorAStoredChoiceEnglishIsChosenAndStored) {
    // Both steps are needed: the reset drops the language held in memory and the deletion the
    // stored one. The getter then has to choose by itself, and it also writes its choice.
    LocalizationManager::Instance()->Reset();
    PlayerPrefsManager::Store().DeleteKey(PlayerPrefsManager::LOCAL_LANG);
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(StoredLanguage(), static_cast<int>(SystemLanguage::English));
}

TEST_F(Localization, EachLanguageReadsItsOwnColumnAndGroupsDigitsItsWay) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    struct Case {
        SystemLanguage language;
        const char* cancel;
        const char* number;
    };
    const Case cases[] = {
        {SystemLanguage::English, "Cancel", "12,345"},
        {SystemLanguage::Korean, "취소", "12,345"},
        {SystemLanguage::Japanese, "キャンセル", "12,345"},
        {SystemLanguage::ChineseTraditional, "取消", "12,345"},
        {SystemLanguage::ChineseSimplified, "取消", "12,345"},
        {SystemLanguage::Thai, "ยกเลิก", "12,345"},
        {SystemLanguage::Spanish, "Cancelar", "12.345"},
        {SystemLanguage::German, "Abbrechen", "12.345"},
        {SystemLanguage::French, "Annuler", "12\u00A0345"},
        {SystemLanguage::Swedish, "Cancel", "12,345"},
    };
    // One call to SetCurrentLanguage() must change the text column, the digit separator and the
    // stored number together. French groups with a no-break space, and Swedish, outside the nine,
    // gets English texts and the comma.
    for (const Case& c : cases) {
        LocalizationManager::Instance()->SetCurrentLanguage(c.language);
        EXPECT_EQ(Text(Row::CANCEL), c.cancel);
        EXPECT_EQ(Utility::GetAnimateNumber(12345, true), c.number);
        EXPECT_EQ(StoredLanguage(), static_cast<int>(c.language));
    }
    // Both Chinese columns write CANCEL the same way, so the loop cannot tell them apart; LOADING
    // differs and shows that each reads its own.
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Text(Row::LOADING), "載入中…");
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Text(Row::LOADING), "加载中…");
}

} // namespace
