#include "data/TableManager.h"
#include "data/LocalizationManager.h"
#include "data/tables/BadTableCases.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using table_test::BadTable;
using table_test::ErrorLines;
using table_test::FakeTexts;

class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        fake.texts = table_test::GoodTexts();
        fake.Serve();
        LocalizationManager::Instance()->Reset();
        LocalizationManager::Instance()->SetCurrentLanguage(eng::SystemLanguage::English);
    }
    void TearDown() override {
        table_test::StopServingTexts();
        LocalizationManager::Instance()->Reset();
    }

    /// Runs a load; the outcomes it reported, in order.
    std::vector<bool> Load() {
        std::vector<bool> outcomes;
        TableManager::Instance()->LoadAllData([&outcomes](bool ok) { outcomes.push_back(ok); });
        return outcomes;
    }

    eng::testing::TestEngine test;
    FakeTexts fake;
};

TEST_F(Tables, LoadsEveryTableInFileOrderAndLinksThePrices) {
    fake.texts["config"] =
        R"({"version": 3, "listconfigRow": [{"id": 1, "value": 60, "comment": {"why": ["fps"]}}, {"id": 2,
            "value": -4}]})";
    ASSERT_EQ(Load(), std::vector<bool>{true});
    TableManager& tables = *TableManager::Instance();
    EXPECT_TRUE(tables.isLoadComplete());
    EXPECT_EQ(tables.Get<Table_configRow>(Table_configRow::TARGET_FRAME)->value, 60);
    EXPECT_EQ(tables.Get<Table_configRow>(2)->value, -4);
    EXPECT_FLOAT_EQ(tables.Get<Table_levelRow>(2)->seconds_per_pixel, 0.45f);

    std::vector<int> ids;
    for (const Table_stringtableRow& row : tables.All<Table_stringtableRow>()) {
        ids.push_back(row.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{500, 3, 501, 1400, 1401}));
    EXPECT_EQ(tables.Get<Table_stringtableRow>(3)->Korean, "") << "a missing translation stays empty";
    ASSERT_EQ(tables.All<Table_skinRow>().size(), 2u);
    EXPECT_EQ(tables.Get<Table_skinRow>(1)->coin, 300);
    EXPECT_EQ(tables.Get<Table_skinRow>(1)->name_id, 1401);
    EXPECT_EQ(tables.Get<Table_skinRow>(0)->coin, 0);

    const Table_shopRow* pack = tables.Get<Table_shopRow>(Table_shopRow::PRODUCT_1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->price_cash_aos_ref, tables.Get<Table_stringtableRow>(500));
    EXPECT_EQ(pack->price_cash_ios_ref, tables.Get<Table_stringtableRow>(501));
    EXPECT_EQ(pack->GetPriceCash(), "$0.99");
    LocalizationManager::Instance()->SetCurrentLanguage(eng::SystemLanguage::Korean);
    EXPECT_EQ(pack->GetPriceCash(), "$0.99 (ko)") << "the Android price in the current language";
}

TEST_F(Tables, ASecondLoadNeverCallsBackNorReadsAgain) {
    ASSERT_EQ(Load(), std::vector<bool>{true});
    EXPECT_TRUE(Load().empty());
    EXPECT_EQ(fake.requests, (std::map<std::string, int>{
                                 {"config", 1}, {"level", 1}, {"shop", 1}, {"stringtable", 1}, {"skin", 1}}));
}

class BadTables : public Tables, public ::testing::WithParamInterface<BadTable> {};

std::string BadTableName(const ::testing::TestParamInfo<BadTable>& info) {
    return info.param.label;
}

TEST_P(BadTables, StopTheLoadWithTheTableAndRowNamedAndPublishNothing) {
    const BadTable& c = GetParam();
    if (c.text) {
        fake.texts[c.table] = *c.text;
    } else {
        fake.texts.erase(c.table);
    }
    ErrorLines errors;
    EXPECT_EQ(Load(), std::vector<bool>{false});
    const TableManager& tables = *TableManager::Instance();
    EXPECT_EQ(tables.failureReason(), c.fault);
    EXPECT_TRUE(errors.Contains("data table " + std::string(c.fault))) << c.fault;
    EXPECT_FALSE(tables.isLoadComplete());
    EXPECT_EQ(tables.failedTable(), c.table);
    EXPECT_EQ(tables.Table<Table_configRow>(), nullptr);
    EXPECT_EQ(tables.Table<Table_stringtableRow>(), nullptr) << "labels must not read a half-loaded table";
}

std::string Nested(int depth) {
    return R"({"listconfigRow": [{"id": 1, "value": 60, "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}]}";
}

// Each of these loaded and booted before the checks.
INSTANTIATE_TEST_SUITE_P(LoadButWrong, BadTables, ::testing::ValuesIn(table_test::LoadButWrong()),
                         BadTableName);

INSTANTIATE_TEST_SUITE_P(
    RepeatedIds, BadTables,
    ::testing::Values(
        BadTable{"Config", "config", R"({"listconfigRow": [{"id": 7, "value": 1}, {"id": 7, "value": 2}]})",
                 "config, row 2 (id 7): another row has the id 7"},
        BadTable{"Stringtable", "stringtable",
                 R"({"liststringtableRow": [{"id": 7, "English": "a"}, {"id": 7, "English": "b"}]})",
                 "stringtable, row 2 (id 7): another row has the id 7"}),
    BadTableName);

INSTANTIATE_TEST_SUITE_P(
    MissingOrUnreadable, BadTables,
    ::testing::Values(BadTable{"ConfigMissing", "config", std::nullopt, "config: the text is missing"},
                      BadTable{"LevelCutShort", "level", "{\"listlevelRow\": [",
                               "level: not JSON (syntax error at byte 19)"},
                      // Found by fuzzing: the parser throws another kind of error for a number past a double.
                      BadTable{"ShopNumberPastADouble", "shop",
                               R"({"listshopRow": [{"id": 0, "quantity": 1e3060}]})",
                               "shop: not JSON (a number too large to read)"},
                      BadTable{"ShopIdNotANumber", "shop", R"({"listshopRow": [{"id": "seven"}]})",
                               "shop, row 1: id is \"seven\", not a whole number from 0"},
                      BadTable{"StringtableNotAnObject", "stringtable", R"([{"id": 1}])",
                               "stringtable: the text is not a JSON object"},
                      BadTable{"LevelRowNotAnObject", "level", R"({"listlevelRow": [3]})",
                               "level, row 1: the row is 3, not an object"},
                      BadTable{"LevelListNotAList", "level", R"({"listlevelRow": {"id": 1}})",
                               "level: listlevelRow is not a list"},
                      BadTable{"SkinMissing", "skin", std::nullopt, "skin: the text is missing"},
                      BadTable{"SkinCoinNotANumber", "skin",
                               R"({"listskinRow": [{"id": 0, "coin": "free", "name_id": 1400}]})",
                               "skin, row 1 (id 0): coin is \"free\", not a whole number from 0"},
                      BadTable{"NestedNineDeep", "config", Nested(TableChecks::MAX_DEPTH),
                               "config: the text nests deeper than 8 levels"},
                      BadTable{"NestedAMillionDeep", "config", Nested(1000000),
                               "config: the text nests deeper than 8 levels"},
                      BadTable{"TooLong", "config", std::string(TableChecks::MAX_TEXT_SIZE + 1, ' '),
                               "config: the text has 4194305 bytes, more than the 4194304 a table may have"}),
    BadTableName);

TEST_F(Tables, EveryBrokenTableIsLoggedAndTheFirstInLoadOrderIsNamed) {
    fake.texts.erase("skin");
    fake.texts["level"] = "{";
    ErrorLines errors;
    EXPECT_EQ(Load(), std::vector<bool>{false});
    EXPECT_EQ(TableManager::Instance()->failedTable(), "level");
    EXPECT_TRUE(errors.Contains("data table level: not JSON"));
    EXPECT_TRUE(errors.Contains("data table skin: the text is missing"));
    EXPECT_EQ(fake.requests["stringtable"], 1) << "the tables between are read too";
}

TEST_F(Tables, AFailedLoadCanBeRetriedOnceTheTextIsThere) {
    fake.texts.erase("stringtable");
    ASSERT_EQ(Load(), std::vector<bool>{false});
    fake.texts["stringtable"] = table_test::GoodTexts().at("stringtable");
    EXPECT_EQ(Load(), std::vector<bool>{true});
    EXPECT_TRUE(TableManager::Instance()->isLoadComplete());
    EXPECT_TRUE(TableManager::Instance()->failedTable().empty());
}

TEST_F(Tables, TheEmptyIdIsSilentAndAnUnknownIdIsLoggedWithTheStack) {
    ASSERT_EQ(Load(), std::vector<bool>{true});
    const TableManager& tables = *TableManager::Instance();
    ErrorLines errors;
    EXPECT_EQ(tables.Get<Table_shopRow>(TableManager::EMPTY), nullptr);
    EXPECT_TRUE(errors.Lines().empty());

    EXPECT_EQ(tables.Get<Table_shopRow>(99), nullptr);
    ASSERT_EQ(errors.Lines().size(), 1u);
    const std::string& line = errors.Lines().front();
    const std::string head = "Table_shop is null [ id = 99, \nStackTraceInfo\n";
    ASSERT_NE(line.find(head), std::string::npos) << line;
    EXPECT_GT(line.size(), line.find(head) + head.size()) << "the call stack follows";
}

TEST_F(Tables, LookupsBeforeLoadingFindNothing) {
    const TableManager& tables = *TableManager::Instance();
    ErrorLines errors;
    EXPECT_EQ(tables.Table<Table_stringtableRow>(), nullptr);
    EXPECT_EQ(tables.Get<Table_levelRow>(3), nullptr);
    EXPECT_TRUE(errors.Contains("Table_level is null [ id = 3, "));
    EXPECT_EQ(tables.Get<Table_skinRow>(TableManager::EMPTY), nullptr);
    EXPECT_EQ(errors.Lines().size(), 1u) << "the empty id stays silent before loading too";
    EXPECT_TRUE(tables.All<Table_levelRow>().empty());
}

TEST_F(Tables, AReferenceIntoABrokenTableIsNotReportedTwice) {
    fake.texts["stringtable"] = "{";
    ErrorLines errors;
    EXPECT_EQ(Load(), std::vector<bool>{false});
    EXPECT_EQ(TableManager::Instance()->failedTable(), "stringtable");
    EXPECT_EQ(errors.Lines().size(), 1u) << errors.Lines().back();
}

// What the text must hold is every member the row reads, and no other.
TEST(TableFields, EveryRowMemberIsChecked) {
    std::apply(
        [](const auto&... table_) {
            const auto check = [](const auto& table) {
                using Row = typename std::decay_t<decltype(table)>::RowType;
                const nlohmann::json written = Row{};
                std::vector<std::string> read;
                for (auto member = written.begin(); member != written.end(); ++member) {
                    read.push_back(member.key());
                }
                std::vector<std::string> checked;
                for (const TableField& field : Row::FIELDS) {
                    checked.emplace_back(field.name);
                }
                std::sort(read.begin(), read.end());
                std::sort(checked.begin(), checked.end());
                EXPECT_EQ(read, checked) << Row::TABLE_NAME;
            };
            (check(table_), ...);
        },
        TableManager::Tables{});
}

} // namespace
