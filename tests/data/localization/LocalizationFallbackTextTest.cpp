#include "data/LocalizationFallbackText.h"
#include "data/LanguageTable.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using Text = LocalizationFallbackText::E_Text;

TEST(LocalizationFallbackText, MatchesTheStringTableButtonsInEveryLanguage) {
    eng::testing::TestEngine test;
    ASSERT_TRUE(table_test::LoadShippedTables());
    const TableManager& tables = *TableManager::Instance();
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(language.fontLanguage);
        EXPECT_EQ(LocalizationFallbackText::Get(Text::RETRY, language.code),
                  tables.Get<Table_stringtableRow>(Table_stringtableRow::RETRY)->GetText(language.code));
        EXPECT_EQ(LocalizationFallbackText::Get(Text::QUIT, language.code),
                  tables.Get<Table_stringtableRow>(Table_stringtableRow::QUIT)->GetText(language.code));
        EXPECT_FALSE(LocalizationFallbackText::Get(Text::TABLES_FAILED, language.code).empty());
    }
    table_test::StopServingTexts();
}

TEST(LocalizationFallbackText, OtherLanguagesReadEnglish) {
    EXPECT_EQ(LocalizationFallbackText::Get(Text::QUIT, eng::SystemLanguage::Russian), "Quit");
    EXPECT_EQ(LocalizationFallbackText::Get(Text::RETRY, eng::SystemLanguage::Unknown), "Retry");
}

} // namespace
