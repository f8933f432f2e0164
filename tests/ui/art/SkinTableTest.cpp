/*
 * Holds the shipped skin table against the skins the art code draws, and checks that a skin made
 * before the tables are loaded finds its row afterwards. Both tests load the tables through the
 * shared support code, and the teardown stops serving their texts.
 */
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/testing/TestEngine.h"
#include "ui/ButtonSkinInfo.h"
#include "ui/art/ButtonSkinCatalog.h"

#include <gtest/gtest.h>

namespace {

class SkinTable : public ::testing::Test {
protected:
    void TearDown() override { table_test::StopServingTexts(); }

    eng::testing::TestEngine test;
};

TEST_F(SkinTable, EveryDrawnSkinHasItsRowAndPricesRiseFromAFreeFirstSkin) {
    ASSERT_TRUE(table_test::LoadShippedTables());
    const std::vector<Table_skinRow>& rows = TableManager::Instance()->All<Table_skinRow>();
    const std::vector<art::SkinArt>& drawings = art::ButtonSkinCatalog::All();
    // Has to stop the test on a mismatch: the loop below uses the row index on `drawings` too.
    ASSERT_EQ(rows.size(), drawings.size()) << "a skin without a price or a price without a skin";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, drawings[i].id) << "row " << i;
        if (i == 0) {
            EXPECT_EQ(rows[i].coin, 0) << "the plain buttons are owned from the first start";
        } else {
            // Strictly greater, so two skins at one price fail as well.
            EXPECT_GT(rows[i].coin, rows[i - 1].coin) << "skin " << rows[i].id;
        }
    }
}

TEST_F(SkinTable, ASkinReadsItsRowOnceTheTablesAreThere) {
    // The common resources are made with the scene, before the boot loads the tables.
    const ButtonSkinInfo skin{*art::ButtonSkinCatalog::Find(3)};
    {
        // The early lookup must log an error; the capture covers this block alone.
        table_test::ErrorLines errors;
        EXPECT_EQ(skin.row(), nullptr);
        EXPECT_TRUE(errors.Contains("Table_skin is null [ id = 3, "));
    }
    ASSERT_TRUE(table_test::LoadShippedTables());
    ASSERT_NE(skin.row(), nullptr);
    EXPECT_EQ(skin.row(), TableManager::Instance()->Get<Table_skinRow>(3));
    EXPECT_EQ(skin.row()->id, 3);
}

} // namespace
