/*
 * Checks the tables that ship with the game: whether the bundles match their JSON sources, and
 * whether the texts, skins, levels and coin packs keep the rules set here. For each test the
 * fixture points the JSON source at the package's bundle set and loads TableManager, and rows are
 * then read through tables(). The helpers before the tests collect the text ids, the cells of a
 * row and the number in a price. The tests judge real data, so an edit to a table can fail them
 * with no code changed.
 */
#include "data/LanguageTable.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <tuple>

namespace {

using Row = Table_stringtableRow;

/// The tables as the game reads them: out of the application package's bundle set.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // a build without the bundle set stops here with a hint instead of failing later on absent
        // rows.
        ASSERT_TRUE(std::filesystem::is_directory(table_test::PackageBundleFolder()))
            << "the build makes the bundle set (target package-bundles)";
        // The source has to be in place before LoadAllData, which gets its texts through it.
        table_test::ServePackageBundles();
        // Starts false so that a callback that never runs counts as a failure too. A manager that
        // has finished loading does not call back again, so this also fails if it still held the
        // tables of an earlier test.
        bool loaded = false;
        TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded);
    }
    void TearDown() override { table_test::StopServingTexts(); }

    [[nodiscard]] const TableManager& tables() const { return *TableManager::Instance(); }

    // As a member it is built before SetUp and destroyed after TearDown, so it is alive for the
    // whole test.
    eng::testing::TestEngine test;
};

// Every text id the game names in code.
std::vector<int> NamedTextIds() {
    // This list is explicit: a new text constant is checked for a missing row only once it is
    // added here. The sweep over all rows further down cannot stand in for it, because it sees
    // only rows that exist.
    std::vector<int> ids{
        Row::OK,
        Row::CANCEL,
        Row::RETRY,
        Row::UPDATE_AVAILABLE,
        Row::SHARE_TEXT,
        Row::LOGIN_FAILED,
        Row::CLOUD_SAVE_QUESTION,
        Row::CLOUD_LOAD_QUESTION,
        Row::CLOUD_SAVE_DONE,
        Row::CLOUD_LOAD_DONE,
        Row::CLOUD_FAILED,
        Row::HEART_FULL,
        Row::LEVEL_PREFIX,
        Row::VERSION,
        Row::SECTION,
        Row::CLOSE,
        Row::YES,
        Row::NO,
        Row::HOME,
        Row::RESUME,
        Row::CONTINUE,
        Row::FREE,
        Row::BUY,
        Row::SELECT,
        Row::IN_USE,
        Row::LOADING,
        Row::WATCH_AD,
        Row::QUIT,
        Row::COINS,
        Row::HEARTS,
        Row::TAB_MAP,
        Row::TAB_SHOP,
        Row::TAB_SKIN,
        Row::TAB_SETTING,
        Row::SECTION_TITLE,
        Row::BONUS_STAGE,
        Row::NEXT_SECTION,
        Row::START,
        Row::START_WITH_AD,
        Row::AWESOME,
        Row::SHARE,
        Row::STORE_CONNECTING,
        Row::BEST_VALUE,
        Row::POPULAR,
        Row::LACK_HEART_TITLE,
        Row::LACK_HEART_DESC,
        Row::LACK_COIN_TITLE,
        Row::LACK_COIN_DESC,
        Row::GO_TO_SHOP,
        Row::CLEAR_TITLE,
        Row::PIXELS,
        Row::TIME_LEFT,
        Row::BONUS_COINS_WITH_AD,
        Row::TIME_UP,
        Row::WRONG_TILE,
        Row::GAME_OVER,
        Row::CONTINUE_QUESTION,
        Row::PLUS_FIVE_SECONDS,
        Row::PAUSE_TITLE,
        Row::NEXT_SECTION_TITLE,
        Row::NEXT_SECTION_DESC,
        Row::UNLOCK,
        Row::BONUS_CLEAR_TITLE,
        Row::DOUBLE_COINS,
        Row::COINS_EARNED,
        Row::SOUND,
        Row::ON,
        Row::OFF,
        Row::CLOUD_SAVE,
        Row::RATE_US,
        Row::MORE_GAMES,
        Row::FOLLOW_US,
        Row::LANGUAGE,
        Row::SIGN_IN_FACEBOOK,
        Row::SIGN_IN_DESC,
        Row::SAVE,
        Row::LOAD,
        Row::SIGNED_IN_AS,
        Row::REVIEW_TITLE,
        Row::REVIEW_DESC,
        Row::RATE_NOW,
        Row::NO_THANKS,
        Row::SKIN_PREVIEW,
        Row::TUTORIAL_THUMBNAIL,
        Row::TUTORIAL_PIXEL_GROUP,
        Row::TUTORIAL_INGAME,
        Row::TUTORIAL_INGAME_CAREFUL,
        Row::TUTORIAL_COMPLETE_PIXEL,
        Row::TUTORIAL_SKIN,
        Row::GOT_IT,
        Row::HURRY_UP,
        Row::AUTO_FILLING,
        Row::TAP_LOWEST_COLUMN,
        Row::DRAG_HERE,
        Row::WIDEN_CATCHER,
        Row::BONUS_GOAL,
        Row::PURCHASE_NOT_AVAILABLE,
        Row::PURCHASE_NOT_INITIALIZE,
        Row::PURCHASE_EXCEPTION,
        Row::PURCHASE_UPLOADED_INCORRECT,
        Row::PURCHASE_BILLING_DISABLED,
        Row::PURCHASE_NO_PRODUCT,
        Row::PURCHASE_RETRY_AGAIN,
        Row::PURCHASE_RETRY_COMPLETE,
        Row::PURCHASE_DUPLICATION_TRANSACTION,
        Row::PURCHASE_LOGIN_AT_DEVICE,
        Row::PURCHASE_CANCEL,
        Row::NETWORK_ERROR,
        Row::AD_NOT_READY,
        Row::LAST_LEVEL,
        Row::QUIT_QUESTION,
    };
    for (int i = 0; i < Row::LANGUAGE_NAME_COUNT; ++i) {
        ids.push_back(Row::LanguageNameId(i));
    }
    // Both price ranges share one count, and they must not run into each other. With starts 500
    // and 504 and a count of 5, for example, 504 would be pushed twice and the duplicate check on
    // this list would fail.
    for (int i = 0; i < Row::PRICE_COUNT; ++i) {
        ids.push_back(Row::PRICE_AOS_FIRST + i);
        ids.push_back(Row::PRICE_IOS_FIRST + i);
    }
    return ids;
}

// Takes addresses instead of copies, so the pointers are good only while the row stays in place.
// The order and number of cells follow LanguageTable::All(), so a language added there is covered
// by the tests that use this.
std::vector<const std::string*> Cells(const Row& row) {
    std::vector<const std::string*> cells;
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        cells.push_back(&row.GetText(language.code));
    }
    return cells;
}

// What the purchase code reads from a table price: each "."-piece keeps only its digits.
double TablePriceNumber(const std::string& text) {
    // "$1,099.00" becomes "1099.00" and gives 1099. A decimal comma is dropped in the same way, so
    // "4,99" would give 499. Text without a digit makes std::stod throw.
    std::string digits;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') {
            digits += c;
        }
    }
    return std::stod(digits);
}

TEST_F(ShippedTables, TheBundleSetHoldsTheTextsOfTheSources) {
    std::vector<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(table_test::ShippedTablesFolder())) {
        shipped.push_back(entry.path().stem().string());
    }
    std::vector<std::string> read;
    // std::apply unpacks a default-built tuple of the table types, and the comma fold pushes one
    // asset name for each of them. No loaded data is needed for that.
    std::apply([&read](const auto&... table) { (read.push_back(table.AssetName()), ...); },
               TableManager::Tables{});
    // Directory order is unspecified and the tuple has an order of its own, so both lists are
    // sorted before they are compared.
    std::sort(shipped.begin(), shipped.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(shipped, read) << "a table is shipped that the game does not read, or the other way round";
    for (const std::string& name : shipped) {
        const auto bundle = eng::ContentBundle::LoadFromFile(table_test::PackageBundleFolder() / name);
        ASSERT_NE(bundle, nullptr) << name;
        const eng::TextAssetPtr asset = bundle->LoadText(name);
        ASSERT_NE(asset, nullptr) << name;
        // A source that cannot be read counts as empty text here, so it fails against a bundle
        // that has content.
        EXPECT_EQ(asset->Text(), table_test::ReadShippedTable(name).value_or("")) << name << " is stale";
    }
}

TEST_F(ShippedTables, ConfigSetsSixtyFramesASecond) {
    EXPECT_EQ(tables().Get<Table_configRow>(Table_configRow::TARGET_FRAME)->value, 60);
}

TEST_F(ShippedTables, EveryNamedTextExistsInAllNineLanguages) {
    const std::vector<int> ids = NamedTextIds();
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "two names share an id";
    for (int id : ids) {
        const Row* row = tables().Get<Table_stringtableRow>(id);
        // The cells are read through this pointer, so the test stops at the first missing id;
        // later missing ids show up only in the next run.
        ASSERT_NE(row, nullptr) << "missing text " << id;
        for (const std::string* cell : Cells(*row)) {
            EXPECT_FALSE(cell->empty()) << "empty cell in text " << id;
        }
    }
}

TEST_F(ShippedTables, NoCellIsEmptyAndEveryLanguageKeepsThePlaceholders) {
    // Matches braces around a single digit, such as {0}; {10} would not be counted.
    const std::regex placeholder(R"(\{\d\})");
    for (const Row& row : tables().All<Table_stringtableRow>()) {
        // English sets the number of placeholders for the other languages. Only the count is
        // compared, so a translation may put {1} before {0}.
        const auto expected =
            std::distance(std::sregex_iterator(row.English.begin(), row.English.end(), placeholder),
                          std::sregex_iterator());
        for (const std::string* cell : Cells(row)) {
            EXPECT_FALSE(cell->empty()) << "empty cell in text " << row.id;
            EXPECT_EQ(std::distance(std::sregex_iterator(cell->begin(), cell->end(), placeholder),
                                    std::sregex_iterator()),
                      expected)
                << "text " << row.id << ": " << *cell;
            EXPECT_EQ(cell->find("  "), std::string::npos) << "double space in text " << row.id;
        }
    }
}

TEST_F(ShippedTables, EverySkinIsNamedByItsNumberInAllNineLanguages) {
    const std::vector<Table_skinRow>& skins = tables().All<Table_skinRow>();
    // Without this an empty table would pass, because the loop would check nothing.
    ASSERT_FALSE(skins.empty());
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const Table_skinRow& skin = skins[i];
        // Requiring the id to equal the index rules out gaps, repeats and reordering in one check.
        EXPECT_EQ(skin.id, static_cast<int>(i)) << "skins are numbered from 0 in file order";
        // Skin 3, for instance, must carry name_id 1403, and the text row with that id must exist.
        EXPECT_EQ(skin.name_id, 1400 + skin.id) << "skin " << skin.id;
        const Row* name = tables().Get<Row>(skin.name_id);
        ASSERT_NE(name, nullptr) << "skin " << skin.id;
        for (const std::string* cell : Cells(*name)) {
            EXPECT_FALSE(cell->empty()) << "skin " << skin.id;
        }
    }
}

TEST_F(ShippedTables, HundredLevelsRoomyAtFirstAndFairAtTheEnd) {
    const std::vector<Table_levelRow>& levels = tables().All<Table_levelRow>();
    // The indices 49 and 99 after the loop also depend on this size.
    ASSERT_GE(levels.size(), 100u);
    // A player who takes three tiles a second through a group of 120 (the first tap starts the clock).
    constexpr double kPace = 3.0;
    constexpr int kGroup = 120;
    constexpr std::size_t kSection = 10;
    // The first tap costs no time, so 119 tiles remain: 119 / 3 is about 39.67 seconds.
    const double needed = (kGroup - 1) / kPace;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Table_levelRow& level = levels[i];
        ASSERT_EQ(level.id, static_cast<int>(i) + 1) << "levels are numbered from 1 in file order";
        // At 0.4 seconds per pixel the limit is 48 s, which leaves the player about 8.3 s. The 5 s
        // margin puts the lowest allowed value near 0.372.
        const double limit = level.seconds_per_pixel * kGroup;
        EXPECT_GE(limit - needed, 5.0) << "level " << level.id << " leaves that player under 5 s";
        // Indices 0, 10 and 20 open a section, which are levels 1, 11 and 21.
        const bool sectionStart = i % kSection == 0;
        if (i > 0 && !sectionStart) {
            EXPECT_LE(level.seconds_per_pixel, levels[i - 1].seconds_per_pixel)
                << "level " << level.id << " is easier than the one before inside its section";
        }
        if (i > 0 && sectionStart) {
            EXPECT_GT(level.seconds_per_pixel, levels[i - 1].seconds_per_pixel)
                << "level " << level.id << " gives no breather after the bonus stage";
        }
        // Taken with the checks above, level 11 must give more time than level 10 but less than
        // level 1, so the difficulty rises in a sawtooth. Equal neighbours pass inside a section,
        // but an equal value ten levels apart does not.
        if (i >= kSection) {
            EXPECT_LT(level.seconds_per_pixel, levels[i - kSection].seconds_per_pixel)
                << "level " << level.id << " is no harder than its place in the section before";
        }
        EXPECT_GE(level.seconds_per_pixel, levels.back().seconds_per_pixel)
            << "the last level is the hardest";
    }
    // In seconds per pixel these bounds are at least about 0.661 for level 1, at most about 0.413
    // for level 50 and at most about 0.397 for level 100.
    EXPECT_GE(levels.front().seconds_per_pixel * kGroup, 2 * needed) << "level 1 is roomy";
    EXPECT_LE(levels[49].seconds_per_pixel * kGroup, 1.25 * needed) << "level 50 is demanding";
    EXPECT_LE(levels[99].seconds_per_pixel * kGroup, 1.2 * needed) << "level 100 is more demanding still";
}

TEST_F(ShippedTables, FiveCoinPacksGrowInSizeAndValueWithReadablePrices) {
    // From zero, the first pack only needs a positive quantity and a positive value.
    double lastQuantity = 0;
    double lastValue = 0;
    // Counting up relies on the product constants being consecutive ids.
    for (int id = Table_shopRow::PRODUCT_1; id <= Table_shopRow::PRODUCT_5; ++id) {
        const Table_shopRow* pack = tables().Get<Table_shopRow>(id);
        ASSERT_NE(pack, nullptr) << "pack " << id;
        // GetPriceCash gives an empty string when its text link is null, so the links are checked
        // before the price is taken apart.
        ASSERT_NE(pack->price_cash_aos_ref, nullptr);
        ASSERT_NE(pack->price_cash_ios_ref, nullptr);
        const std::string price = pack->GetPriceCash();
        ASSERT_EQ(price.front(), '$') << "table prices are read as US dollars: " << price;
        // Coins per dollar: 1200 coins at $0.99 are about 1212, so a next pack at $1.99 would need
        // at least 2413 coins to be the better deal.
        const double value = pack->quantity / TablePriceNumber(price);
        EXPECT_GT(pack->quantity, lastQuantity);
        EXPECT_GT(value, lastValue) << "pack " << id << " gives fewer coins per dollar";
        lastQuantity = pack->quantity;
        lastValue = value;
    }
}

} // namespace
