/*
 * Supplies JSON texts for the table checks: one set that passes, and a list of faulty replacements
 * with the message each must produce. A test takes the good set, swaps the text of the one table a
 * case names, loads the result and looks for the expected fault. The good rows refer to one
 * another by id, so changing an id in one table can break another.
 */
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Table texts shared by the table loader's tests and the content tool's: the tool refuses exactly the
// tables the loader does.
namespace table_test {

/// A set of table texts that loads: every table, the shop and skins naming texts that exist.
inline std::map<std::string, std::string> GoodTexts() {
    // The list member is named after its table, "list" + "config" + "Row"; a list under another
    // name counts as missing.
    const char* const kConfig = R"({"listconfigRow": [{"id": 1, "value": 60}]})";
    // Level rows are numbered from 1 in file order, without gaps.
    const char* const kLevel =
        R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 0.5}, {"id": 2, "seconds_per_pixel": 0.45}]})";
    // The two price fields hold string-table ids, 500 and 501, not amounts.
    const char* const kShop =
        R"({"listshopRow": [{"id": 0, "quantity": 1200, "price_cash_aos": 500, "price_cash_ios": 501}]})";
    // The raw string needs its own delimiter because "(ko)" and "(ios)" are followed by a quote,
    // which would end a plain one. The ids are out of order on purpose of the data: string rows
    // may come in any order, unlike levels and skins.
    const char* const kStrings = R"json({"liststringtableRow": [
        {"id": 500, "English": "$0.99", "Korean": "$0.99 (ko)"},
        {"id": 3, "English": "Retry"},
        {"id": 501, "English": "$0.99 (ios)"},
        {"id": 1400, "English": "Plain"},
        {"id": 1401, "English": "Fruit"}]})json";
    // Skins are numbered from 0, where levels start at 1, and name_id must be the id of a string
    // row above.
    const char* const kSkins = R"({"listskinRow": [{"id": 0, "coin": 0, "name_id": 1400},
        {"id": 1, "coin": 300, "name_id": 1401}]})";

    // The keys are the table names that a BadTable uses to pick the text it replaces.
    return {
        {"config", kConfig}, {"level", kLevel}, {"shop", kShop}, {"stringtable", kStrings}, {"skin", kSkins}};
}

/// One table's text replaced (or removed, when `text` is empty) and the fault it must give: the table, the
/// row and what is wrong.
struct BadTable {
    // Shown as the parameter's name in test reports, so it should stay unique and free of spaces.
    const char* label; // the test's name
    // Must match a key of GoodTexts(), or the case would replace nothing.
    const char* table;
    std::optional<std::string> text;
    // The row number counts from 1 by position in the file, while the id in brackets is the row's
    // own. When the id itself is unusable the brackets are left out, as in "config, row 1: id is
    // true".
    const char* fault;
};

// What GoogleTest (and so CTest's test name) shows for the parameter.
inline void PrintTo(const BadTable& c, std::ostream* out) {
    *out << c.label;
}

/// Tables that parse and loaded before the checks, each with the fault the checks find.
inline std::vector<BadTable> LoadButWrong() {
    // The numbers sit where a careless conversion would hide the fault: 4294967296 is 2^32 and
    // would wrap to 0 in a 32-bit int, 6.5 would be cut to 6, and 1e300 is beyond a float's range.
    // For the gap, the second level row has id 3 where its position calls for 2. The ids 555 and
    // 77 are absent from the good string table. Replacing that table also removes the rows that
    // shop and skin refer to, yet the fault expected there is the string table's own.
    return {
        BadTable{"ConfigValueMissing", "config", R"({"listconfigRow": [{"id": 1}]})",
                 "config, row 1 (id 1): value is missing"},
        BadTable{"ConfigListMissing", "config", R"({"rows": [{"id": 1, "value": 60}]})",
                 "config: no member listconfigRow"},
        BadTable{"ConfigValue1e30", "config", R"({"listconfigRow": [{"id": 1, "value": 1e30}]})",
                 "config, row 1 (id 1): value is 1e+30, not a whole number that fits an int"},
        BadTable{"ConfigValuePastAnInt", "config", R"({"listconfigRow": [{"id": 1, "value": 4294967296}]})",
                 "config, row 1 (id 1): value is 4294967296, not a whole number that fits an int"},
        BadTable{"ConfigIdTrue", "config", R"({"listconfigRow": [{"id": true, "value": 60}]})",
                 "config, row 1: id is true, not a whole number from 0"},
        BadTable{"ConfigValueFraction", "config", R"({"listconfigRow": [{"id": 1, "value": 6.5}]})",
                 "config, row 1 (id 1): value is 6.5, not a whole number that fits an int"},
        BadTable{"LevelSecondsNegative", "level",
                 R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 0.5}, {"id": 2,
                 "seconds_per_pixel": -0.5}]})",
                 "level, row 2 (id 2): seconds_per_pixel is -0.5, not a number above 0"},
        BadTable{"LevelSecondsMissing", "level", R"({"listlevelRow": [{"id": 1}]})",
                 "level, row 1 (id 1): seconds_per_pixel is missing"},
        BadTable{"LevelSecondsPastAFloat", "level",
                 R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 1e300}]})",
                 "level, row 1 (id 1): seconds_per_pixel is 1e+300, not a number above 0"},
        BadTable{"LevelListEmpty", "level", R"({"listlevelRow": []})",
                 "level: the table has 0 rows; it needs at least 1"},
        BadTable{
            "LevelIdsWithAGap", "level", R"({"listlevelRow": [{"id": 1, "seconds_per_pixel": 1}, {"id": 3,
                 "seconds_per_pixel": 1}]})",
            "level, row 2 (id 3): the rows are numbered from 1 in file order, so this row's id must be 2"},
        BadTable{"StringtableEnglishMissing", "stringtable",
                 R"({"liststringtableRow": [{"id": 3, "Korean": "재시도"}]})",
                 "stringtable, row 1 (id 3): English is missing"},
        BadTable{"StringtableEnglishEmpty", "stringtable",
                 R"({"liststringtableRow": [{"id": 3, "English": ""}]})",
                 "stringtable, row 1 (id 3): English is empty"},
        BadTable{"StringtableThaiNotAText", "stringtable",
                 R"({"liststringtableRow": [{"id": 3, "English": "Retry", "Thai": 7}]})",
                 "stringtable, row 1 (id 3): Thai is 7, not a text"},
        BadTable{"ShopPriceNamesNoText", "shop",
                 R"({"listshopRow": [{"id": 0, "quantity": 10, "price_cash_aos": 555,
                 "price_cash_ios": 501}]})",
                 "shop, row 1 (id 0): price_cash_aos names the stringtable row 555, which does not exist"},
        BadTable{"ShopQuantityZero", "shop",
                 R"({"listshopRow": [{"id": 0, "quantity": 0, "price_cash_aos": 500,
                 "price_cash_ios": 501}]})",
                 "shop, row 1 (id 0): quantity is 0, not a whole number from 1"},
        BadTable{"SkinNameNamesNoText", "skin", R"({"listskinRow": [{"id": 0, "coin": 0, "name_id": 77}]})",
                 "skin, row 1 (id 0): name_id names the stringtable row 77, which does not exist"},
        BadTable{"SkinCoinNegative", "skin", R"({"listskinRow": [{"id": 0, "coin": -1, "name_id": 1400}]})",
                 "skin, row 1 (id 0): coin is -1, not a whole number from 0"},
        BadTable{
            "SkinsNotFromZero", "skin", R"({"listskinRow": [{"id": 1, "coin": 0, "name_id": 1400}]})",
            "skin, row 1 (id 1): the rows are numbered from 0 in file order, so this row's id must be 0"}};
}

} // namespace table_test
