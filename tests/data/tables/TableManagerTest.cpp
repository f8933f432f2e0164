/*
 * Tests how TableManager turns JSON texts into rows, links shop prices to their texts, reports
 * failures and answers lookups. The texts come from a map instead of bundles: the fixture fills it
 * with a good set, a test may change entries, and the next load sees the change. What a load did
 * is then judged by the callback outcomes, the request counts and the captured error lines. One
 * parameterized test runs the same checks over a list of broken tables.
 */
#include "data/TableManager.h"
#include "data/LocalizationManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using table_test::ErrorLines;
using table_test::FakeTexts;

// In these texts the root object holds one array, named after the row type of the table.
const char* kConfig = R"({"listconfigRow": [{"id": 1, "value": 60}]})";
const char* kLevel =
    R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 0.5}, {"id": 2, "seconds_per_pixel": 0.45}]})";
// The two prices are text ids, not amounts: 500 and 501 are rows of kStrings.
const char* kShop =
    R"({"listshopRow": [{"id": 0, "quantity": 1200, "price_cash_aos": 500, "price_cash_ios": 501}]})";
// The ids are not in ascending order, so a table that sorted its rows would be noticed. Row 3 has
// no Korean text, to show what a missing member leaves behind.
const char* kStrings = R"json({"liststringtableRow": [
    {"id": 500, "English": "$0.99", "Korean": "$0.99 (ko)"},
    {"id": 3, "English": "Retry"},
    {"id": 501, "English": "$0.99 (ios)"}]})json";
// Id 1 comes before id 0 for the same reason, and row 0 has no coin.
const char* kSkins =
    R"({"listskinRow": [{"id": 1, "coin": 300, "name_id": 1401}, {"id": 0, "name_id": 1400}]})";

class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        fake.texts = {{"config", kConfig},
                      {"level", kLevel},
                      {"shop", kShop},
                      {"stringtable", kStrings},
                      {"skin", kSkins}};
        // The served function holds a pointer to fake and looks into the map at each request, so a
        // test can edit fake.texts after this and need not serve again.
        fake.Serve();
        LocalizationManager::Instance()->Reset();
        // Prices are read in the current language, so it is fixed here for the expected texts to
        // hold whatever ran before.
        LocalizationManager::Instance()->SetCurrentLanguage(eng::SystemLanguage::English);
    }
    void TearDown() override {
        // The served function points into this fixture, so it has to be removed before fake is
        // destroyed.
        table_test::StopServingTexts();
        LocalizationManager::Instance()->Reset();
    }

    /// Runs a load; the outcomes it reported, in order.
    std::vector<bool> Load() {
        // The callback writes into this local vector, so the load has to report before LoadAllData
        // returns. An empty result means that the callback did not run, while {false} means one
        // reported failure.
        std::vector<bool> outcomes;
        TableManager::Instance()->LoadAllData([&outcomes](bool ok) { outcomes.push_back(ok); });
        return outcomes;
    }

    eng::testing::TestEngine test;
    FakeTexts fake;
};

TEST_F(Tables, LoadsEveryTableInFileOrderAndLinksThePrices) {
    // A "version" beside the list and a "comment" inside a row must not stop the load. Row 2 has
    // no value, for the check on missing members.
    fake.texts["config"] =
        R"({"version": 3, "listconfigRow": [{"id": 1, "value": 60, "comment": "fps"}, {"id": 2}]})";
    ASSERT_EQ(Load(), std::vector<bool>{true});
    TableManager& tables = *TableManager::Instance();
    EXPECT_TRUE(tables.isLoadComplete());
    EXPECT_EQ(tables.Get<Table_configRow>(Table_configRow::TARGET_FRAME)->value, 60);
    EXPECT_EQ(tables.Get<Table_configRow>(2)->value, 0) << "a missing member leaves zero";
    EXPECT_FLOAT_EQ(tables.Get<Table_levelRow>(2)->seconds_per_pixel, 0.45f);

    std::vector<int> ids;
    for (const Table_stringtableRow& row : tables.All<Table_stringtableRow>()) {
        ids.push_back(row.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{500, 3, 501}));
    EXPECT_EQ(tables.Get<Table_stringtableRow>(3)->Korean, "") << "a missing text stays empty";
    ASSERT_EQ(tables.All<Table_skinRow>().size(), 2u);
    EXPECT_EQ(tables.All<Table_skinRow>().front().id, 1);
    EXPECT_EQ(tables.Get<Table_skinRow>(1)->coin, 300);
    EXPECT_EQ(tables.Get<Table_skinRow>(1)->name_id, 1401);
    EXPECT_EQ(tables.Get<Table_skinRow>(0)->coin, 0);

    const Table_shopRow* pack = tables.Get<Table_shopRow>(Table_shopRow::PRODUCT_1);
    ASSERT_NE(pack, nullptr);
    // Compares addresses: a link must point at the very row that Get returns, not at a copy of it.
    EXPECT_EQ(pack->price_cash_aos_ref, tables.Get<Table_stringtableRow>(500));
    EXPECT_EQ(pack->price_cash_ios_ref, tables.Get<Table_stringtableRow>(501));
    EXPECT_EQ(pack->GetPriceCash(), "$0.99");
    // Nothing is loaded again here, so the price text has to be chosen at the time of the call and
    // not when the rows are linked.
    LocalizationManager::Instance()->SetCurrentLanguage(eng::SystemLanguage::Korean);
    EXPECT_EQ(pack->GetPriceCash(), "$0.99 (ko)") << "the Android price in the current language";
}

TEST_F(Tables, ASecondLoadNeverCallsBackNorReadsAgain) {
    ASSERT_EQ(Load(), std::vector<bool>{true});
    EXPECT_TRUE(Load().empty());
    // The whole map is compared, so this also shows that no other asset was asked for.
    EXPECT_EQ(fake.requests, (std::map<std::string, int>{
                                 {"config", 1}, {"level", 1}, {"shop", 1}, {"stringtable", 1}, {"skin", 1}}));
}

/// One table's text replaced (or removed, when `text` is empty) and the error line it must give.
struct BadTable {
    // GoogleTest accepts only letters, digits and underscores here, and no repeats within one
    // instantiation.
    const char* label; // the test's name
    // Serves both as the key in the served texts and as the expected failedTable().
    const char* table;
    // Only std::nullopt removes the table; an empty string would still be served as a text.
    std::optional<std::string> text;
    // Matched as a part of an error line, so a case can leave out the details that follow.
    const char* message;
};

// What GoogleTest (and so CTest's test name) shows for the parameter.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.label;
}

// Tables already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadTables : public Tables, public ::testing::WithParamInterface<BadTable> {};

std::string BadTableName(const ::testing::TestParamInfo<BadTable>& info) {
    return info.param.label;
}

TEST_P(BadTables, StopTheLoadWithTheTableNamedAndPublishNothing) {
    const BadTable& c = GetParam();
    // SetUp has served a good set, so the table changed here is the only cause of the failure.
    if (c.text) {
        fake.texts[c.table] = *c.text;
    } else {
        fake.texts.erase(c.table);
    }
    // Has to exist before the load, since it collects only lines logged while it is alive.
    ErrorLines errors;
    EXPECT_EQ(Load(), std::vector<bool>{false});
    EXPECT_TRUE(errors.Contains(c.message)) << c.message;
    const TableManager& tables = *TableManager::Instance();
    EXPECT_FALSE(tables.isLoadComplete());
    EXPECT_EQ(tables.failedTable(), c.table);
    // Config and stringtable must both be absent whichever table was broken, so good tables are
    // held back along with the bad one.
    EXPECT_EQ(tables.Table<Table_configRow>(), nullptr);
    EXPECT_EQ(tables.Table<Table_stringtableRow>(), nullptr) << "labels must not read a half-loaded table";
}

// The level case puts id 8 between the two 7s, so comparing only neighbouring rows would not find
// the repeat.
INSTANTIATE_TEST_SUITE_P(
    RepeatedIds, BadTables,
    ::testing::Values(BadTable{"Config", "config", R"({"listconfigRow": [{"id": 7}, {"id": 7}]})",
                               "[configRow] class have same id = 7"},
                      BadTable{"LevelNotNextToEachOther", "level",
                               R"({"listlevelRow": [{"id": 7}, {"id": 8}, {"id": 7}]})",
                               "[levelRow] class have same id = 7"},
                      BadTable{"Shop", "shop", R"({"listshopRow": [{"id": 7}, {"id": 7}]})",
                               "[shopRow] class have same id = 7"},
                      BadTable{"Stringtable", "stringtable",
                               R"({"liststringtableRow": [{"id": 7}, {"id": 7}]})",
                               "[stringtableRow] class have same id = 7"},
                      BadTable{"Skin", "skin", R"({"listskinRow": [{"id": 7}, {"id": 7}]})",
                               "[skinRow] class have same id = 7"}),
    BadTableName);

// Valid JSON of the wrong shape, such as an array at the root or a number in place of a row, is
// reported as a parse error just like text that is cut short. A table that is not served gets a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    MissingOrUnreadable, BadTables,
    ::testing::Values(
        BadTable{"ConfigMissing", "config", std::nullopt, "config json is null"},
        BadTable{"LevelCutShort", "level", "{\"listlevelRow\": [",
                 "level.json  Parse error[https://jsonlint.com/]"},
        BadTable{"ShopIdNotANumber", "shop", R"({"listshopRow": [{"id": "seven"}]})",
                 "shop.json  Parse error["},
        BadTable{"StringtableNotAnObject", "stringtable", R"([{"id": 1}])", "stringtable.json  Parse error["},
        BadTable{"LevelRowNotAnObject", "level", R"({"listlevelRow": [3]})", "level.json  Parse error["},
        BadTable{"SkinMissing", "skin", std::nullopt, "skin json is null"},
        BadTable{"SkinCoinNotANumber", "skin", R"({"listskinRow": [{"id": 1, "coin": "free"}]})",
                 "skin.json  Parse error["}),
    BadTableName);

// A broken table does not end the run over the others: level and skin both fail and both are
// logged, but failedTable() keeps the first.
TEST_F(Tables, EveryBrokenTableIsLoggedAndTheFirstInLoadOrderIsNamed) {
    fake.texts.erase("skin");
    fake.texts["level"] = "{";
    ErrorLines errors;
    EXPECT_EQ(Load(), std::vector<bool>{false});
    EXPECT_EQ(TableManager::Instance()->failedTable(), "level");
    EXPECT_TRUE(errors.Contains("level.json  Parse error["));
    EXPECT_TRUE(errors.Contains("skin json is null"));
    EXPECT_EQ(fake.requests["stringtable"], 1) << "the tables between are read too";
}

// Only a completed load blocks further loads. After a failure the next call reads again, calls
// back, and on success clears the failed name.
TEST_F(Tables, AFailedLoadCanBeRetriedOnceTheTextIsThere) {
    fake.texts.erase("stringtable");
    ASSERT_EQ(Load(), std::vector<bool>{false});
    fake.texts["stringtable"] = kStrings;
    EXPECT_EQ(Load(), std::vector<bool>{true});
    EXPECT_TRUE(TableManager::Instance()->isLoadComplete());
    EXPECT_TRUE(TableManager::Instance()->failedTable().empty());
}

TEST_F(Tables, TheEmptyIdIsSilentAndAnUnknownIdIsLoggedWithTheStack) {
    ASSERT_EQ(Load(), std::vector<bool>{true});
    const TableManager& tables = *TableManager::Instance();
    ErrorLines errors;
    EXPECT_EQ(tables.Get<Table_shopRow>(TableManager::EMPTY), nullptr);
    // Checked before the next lookup, because the lines add up in the same object.
    EXPECT_TRUE(errors.Lines().empty());

    EXPECT_EQ(tables.Get<Table_shopRow>(99), nullptr);
    // Exactly one line: the stack belongs to the same message and is not logged separately.
    ASSERT_EQ(errors.Lines().size(), 1u);
    const std::string& line = errors.Lines().front();
    const std::string head = "Table_shop is null [ id = 99, \nStackTraceInfo\n";
    ASSERT_NE(line.find(head), std::string::npos) << line;
    EXPECT_GT(line.size(), line.find(head) + head.size()) << "the call stack follows";
}

// The fixture serves texts but does not load them, so the manager is still empty here.
TEST_F(Tables, LookupsBeforeLoadingFindNothing) {
    const TableManager& tables = *TableManager::Instance();
    ErrorLines errors;
    EXPECT_EQ(tables.Table<Table_stringtableRow>(), nullptr);
    EXPECT_EQ(tables.Get<Table_levelRow>(3), nullptr);
    EXPECT_TRUE(errors.Contains("Table_level is null [ id = 3, "));
    EXPECT_EQ(tables.Get<Table_skinRow>(TableManager::EMPTY), nullptr);
    // The single line comes from Get with id 3, so Table() returning null logs nothing.
    EXPECT_EQ(errors.Lines().size(), 1u) << "the empty id stays silent before loading too";
    // All() gives an empty list rather than failing, so callers can loop over it before the load.
    EXPECT_TRUE(tables.All<Table_levelRow>().empty());
}

// Text 555 is not in kStrings. Unlike a broken table, a dangling price id is logged but does not
// fail the load, and the other link of the same row is still set.
TEST_F(Tables, APriceIdWithoutATextLeavesAnEmptyLinkAndStillLoads) {
    fake.texts["shop"] =
        R"({"listshopRow": [{"id": 0, "quantity": 10, "price_cash_aos": 555, "price_cash_ios": 501}]})";
    ErrorLines errors;
    ASSERT_EQ(Load(), std::vector<bool>{true});
    const Table_shopRow* pack = TableManager::Instance()->Get<Table_shopRow>(0);
    EXPECT_EQ(pack->price_cash_aos_ref, nullptr);
    EXPECT_NE(pack->price_cash_ios_ref, nullptr);
    EXPECT_EQ(pack->GetPriceCash(), "");
    EXPECT_TRUE(errors.Contains("Table_stringtable is null [ id = 555, "));
}

} // namespace
