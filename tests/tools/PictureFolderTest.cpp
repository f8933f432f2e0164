/*
 * Checks how picture files are matched to levels by name alone, and how a folder of them is
 * listed. Other files are skipped, while two pictures for one level make the whole listing fail.
 */
#include "tools/content/PictureFolder.h"

#include "TempFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using tools::PictureFolder;

TEST(PictureFolderTest, LevelComesFromTheLeadingNumberOfAPictureFile) {
    const struct {
        const char* name;
        std::optional<int> level;
    } cases[] = {
        {"007-owl.txt", 7},         {"12-kite.png", 12},
        {"050-lion.TXT", 50},       {"README.md", std::nullopt},
        {"owl.txt", std::nullopt},  {"000-none.txt", std::nullopt},
        {"7owl.txt", std::nullopt}, {"007-owl.json", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureFolder::LevelOf(c.name), c.level) << c.name;
    }
}

TEST(PictureFolderTest, ListsPicturesByLevelAndRefusesTwoForOneLevel) {
    TempFolder folder;
    // Empty files are enough because listing does not parse them. Level 10 is written first to
    // show the sorting.
    folder.Write("010-kite.txt", "");
    folder.Write("002-pear.txt", "");
    folder.Write("README.md", "");
    const auto pictures = PictureFolder::List(folder.Path(""));
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 2u);
    EXPECT_EQ((*pictures)[0].level, 2);
    EXPECT_EQ((*pictures)[1].path.filename(), "010-kite.txt");

    // Leading zeros do not count, so 10 and 010 claim the same level.
    folder.Write("10-other.png", "");
    eng::LogCapture log;
    EXPECT_FALSE(PictureFolder::List(folder.Path("")));
    EXPECT_TRUE(log.Contains("level 10 also has"));
}
