#include "data/LocalizationManager.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "frame/Utility.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::SystemLanguage;

class Localization : public ::testing::Test {
protected:
    void SetUp() override {
        localization().Reset();
        OpenStore();
    }
    void TearDown() override {
        localization().Reset();
        Utility::SetGroupSeparator(",");
        TableManager::SetTextSource({});
    }

    static LocalizationManager& localization() { return *LocalizationManager::Instance(); }
    /// Opens the store again, as a later run of the game would.
    void OpenStore() {
        localization().Reset();
        prefs.reset();
        prefs = std::make_unique<eng::PreferenceStore>(test.TempDir());
    }
    /// The text of a string-table row in the current language.
    static std::string Text(int id) {
        return TableManager::Instance()->GetstringtableRow(id)->GetLocalString();
    }

    eng::testing::TestEngine test;
    std::unique_ptr<eng::PreferenceStore> prefs;
};

TEST_F(Localization, AFirstStartStoresTheDeviceLanguageAndALaterStartKeepsIt) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    localization().Initialize(prefs.get(), SystemLanguage::German);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LOCAL_LANG, LocalizationManager::NOT_CHOSEN), 15);
    EXPECT_EQ(localization().GetCurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(Text(Table_stringtableRow::CANCEL), "Abbrechen");
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, true), "1.234.567");

    OpenStore();
    localization().Initialize(prefs.get(), SystemLanguage::Japanese);
    EXPECT_EQ(localization().GetCurrentLanguage(), SystemLanguage::German) << "the stored choice wins";
    EXPECT_EQ(Text(Table_stringtableRow::CANCEL), "Abbrechen");
}

TEST_F(Localization, ALanguageOutsideTheNineIsStoredAndServedEnglish) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    localization().Initialize(prefs.get(), SystemLanguage::Russian);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LOCAL_LANG), static_cast<int>(SystemLanguage::Russian));
    EXPECT_EQ(localization().GetCurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(Text(Table_stringtableRow::CANCEL), "Cancel");
}

TEST_F(Localization, AnUnknownDeviceLanguageIsStoredAndServedEnglish) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    localization().Initialize(prefs.get(), SystemLanguage::Unknown);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LOCAL_LANG), 42);
    EXPECT_EQ(Text(Table_stringtableRow::OK), "OK");
    EXPECT_EQ(Text(Table_stringtableRow::QUIT_QUESTION), "Do you want to quit the game?");
}

TEST_F(Localization, WithNeitherALanguageNorAStoredChoiceEnglishIsChosenAndStored) {
    localization().Initialize(prefs.get(), SystemLanguage::Unknown);
    prefs->DeleteKey(LocalizationManager::LOCAL_LANG);
    EXPECT_EQ(localization().GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(prefs->GetInt(LocalizationManager::LOCAL_LANG), static_cast<int>(SystemLanguage::English));
}

TEST_F(Localization, EachLanguageReadsItsOwnColumnAndGroupsDigitsItsWay) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    localization().Initialize(prefs.get(), SystemLanguage::English);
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
    for (const Case& c : cases) {
        localization().SetCurrentLanuage(c.language);
        EXPECT_EQ(Text(Table_stringtableRow::CANCEL), c.cancel);
        EXPECT_EQ(Utility::GetAnimateNumber(12345, true), c.number);
        EXPECT_EQ(prefs->GetInt(LocalizationManager::LOCAL_LANG), static_cast<int>(c.language));
    }
    const Table_stringtableRow* traditional =
        TableManager::Instance()->GetstringtableRow(Table_stringtableRow::LOADING);
    localization().SetCurrentLanuage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(traditional->GetLocalString(), "載入中…");
    localization().SetCurrentLanuage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(traditional->GetLocalString(), "加载中…");
}

} // namespace
