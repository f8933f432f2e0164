// Every level picture the game ships, checked the way the build imports it.
#include "tools/content/PictureFolder.h"
#include "tools/content/PixelMap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

using tools::PictureFolder;
using tools::PixelMap;

namespace {

constexpr const char* kPictures = GLINTRA_ASSETS_DIR "/pictures";
constexpr const char* kLevelTable = GLINTRA_ASSETS_DIR "/tables/level.json";
constexpr int kLevelsAtLeast = 100;

// Longer side of the pictures of each section of ten levels. The first five sections grow to the largest
// size; the sixth steps back a little and the next ones grow again, so no level gets longer than 48.
struct Band {
    int shortest;
    int longest;
};
constexpr Band kSections[] = {{16, 20}, {22, 28}, {28, 34}, {34, 40}, {40, 48},
                              {36, 40}, {38, 42}, {40, 44}, {42, 46}, {44, 48}};

} // namespace

TEST(ShippedPicturesTest, LevelsAreNumberedFromOneWithoutGaps) {
    const auto pictures = PictureFolder::List(kPictures);
    ASSERT_TRUE(pictures);
    ASSERT_GE(static_cast<int>(pictures->size()), kLevelsAtLeast);
    for (size_t i = 0; i < pictures->size(); ++i) {
        EXPECT_EQ((*pictures)[i].level, static_cast<int>(i) + 1) << (*pictures)[i].path;
    }
}

TEST(ShippedPicturesTest, EveryPictureImportsWithItsOpaqueCellsOnly) {
    const auto pictures = PictureFolder::List(kPictures);
    ASSERT_TRUE(pictures);
    for (const tools::PictureFile& file : *pictures) {
        SCOPED_TRACE(file.path.filename().string());
        const auto map = PixelMap::Load(file.path.string());
        ASSERT_TRUE(map);
        EXPECT_FALSE(map->Title().empty());
        // An outline and a couple of shaded colours at least; more than twelve is noise at map size.
        EXPECT_GE(map->ColorCount(), 4);
        EXPECT_LE(map->ColorCount(), 12);
        const int longer = std::max(map->Width(), map->Height());
        EXPECT_GE(std::min(map->Width(), map->Height()), 1);
        EXPECT_LE(longer, PixelMap::kMaxSide);
        const size_t section = static_cast<size_t>(file.level - 1) / 10;
        if (section < std::size(kSections)) {
            EXPECT_GE(longer, kSections[section].shortest);
            EXPECT_LE(longer, kSections[section].longest);
        }
        // The subject fills its square: no thin figure lost in clear cells.
        EXPECT_GE(10 * map->OpaqueCount(), 3 * longer * longer) << "covers less than 30% of its square";
        if (file.level <= 10) {
            EXPECT_GE(map->OpaqueCount(), 120);
            EXPECT_LE(map->OpaqueCount(), 360);
        }

        const auto json = nlohmann::json::parse(map->ToColorData().ToText());
        EXPECT_EQ(json["w"], map->Width());
        EXPECT_EQ(json["h"], map->Height());
        int opaque = 0;
        for (const auto& pixel : json["pixels"]) {
            const std::string alpha = pixel["a"];
            EXPECT_TRUE(alpha == "0" || alpha == "1") << alpha;
            opaque += alpha == "1";
        }
        EXPECT_GE(opaque, 1);
        EXPECT_EQ(opaque, map->OpaqueCount());
    }
}

TEST(ShippedPicturesTest, EveryPictureHasOneLevelRowAndEveryRowAPicture) {
    const auto pictures = PictureFolder::List(kPictures);
    ASSERT_TRUE(pictures);
    std::set<int> pictured;
    for (const tools::PictureFile& file : *pictures) {
        pictured.insert(file.level);
    }
    std::ifstream in(kLevelTable);
    ASSERT_TRUE(in) << kLevelTable;
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<int> rows;
    for (const auto& row : table.at("listlevelRow")) {
        EXPECT_TRUE(rows.insert(row.at("id").get<int>()).second)
            << "level " << row.at("id") << " has two rows";
    }
    for (const int level : pictured) {
        EXPECT_TRUE(rows.contains(level)) << "level " << level << " has a picture but no row";
    }
    for (const int level : rows) {
        EXPECT_TRUE(pictured.contains(level)) << "level " << level << " has a row but no picture";
    }
}
