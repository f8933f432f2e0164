/*
 * Compares the texts built into the program with the shipped string table, for each start-screen
 * id in each supported language. The built-in copies serve where the table cannot, as when the
 * boot reports a broken one, so a text edited in the table alone fails here until its copy
 * follows.
 */
#include "data/LocalizationFallbackText.h"
#include "data/LanguageTable.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using Row = Table_stringtableRow;

// Every text the start screen shows, the boot's four reasons included.
constexpr int kStartScreenIds[] = {
    Row::GAME_TITLE,
    Row::GAME_SUBTITLE,
    Row::BOOT_NO_CONNECTION,
    Row::BOOT_DAMAGED_FILES,
    Row::BOOT_FOLDER_NOT_WRITABLE,
    Row::BOOT_BROKEN_TABLE,
    Row::RETRY,
    Row::QUIT,
};

TEST(LocalizationFallbackText, HasEveryStartScreenTextAsTheStringTableWritesIt) {
    eng::testing::TestEngine test;
    ASSERT_TRUE(table_test::LoadShippedTables());
    const TableManager& tables = *TableManager::Instance();
    for (int id : kStartScreenIds) {
        const Row* row = tables.Get<Table_stringtableRow>(id);
        // Stops the test at a missing row, which the inner loop would otherwise dereference.
        ASSERT_NE(row, nullptr) << id;
        for (const LanguageTable::Language& language : LanguageTable::All()) {
            SCOPED_TRACE(language.tag);
            const std::string* builtIn = LocalizationFallbackText::Find(id, language.code);
            ASSERT_NE(builtIn, nullptr) << id;
            EXPECT_FALSE(builtIn->empty()) << id;
            EXPECT_EQ(*builtIn, row->GetText(language.code)) << id;
        }
    }
    table_test::StopServingTexts();
}

// Russian and Unknown have no built-in column and get the English text. Null is kept for an id
// that is not built in, such as CANCEL, which the string table does have, so callers have to check
// for it.
TEST(LocalizationFallbackText, OtherLanguagesReadEnglishAndOtherTextsAreNotBuiltIn) {
    const std::string* quit = LocalizationFallbackText::Find(Row::QUIT, eng::SystemLanguage::Russian);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(*quit, "Quit");
    EXPECT_EQ(*LocalizationFallbackText::Find(Row::RETRY, eng::SystemLanguage::Unknown), "Retry");
    EXPECT_EQ(LocalizationFallbackText::Find(Row::CANCEL, eng::SystemLanguage::English), nullptr);
    EXPECT_EQ(LocalizationFallbackText::Find(0, eng::SystemLanguage::English), nullptr);
}

} // namespace
