// Every level picture the game ships, checked the way the build imports it.
#include "tools/content/PictureFolder.h"
#include "tools/content/PixelMap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using tools::PictureFolder;
using tools::PixelMap;

namespace {

constexpr const char* kPictures = GLINTRA_ASSETS_DIR "/pictures";
constexpr int kLevelsAtLeast = 50;

// Longer side of the pictures of each section of ten levels; later sections grow.
struct Band {
    int shortest;
    int longest;
};
constexpr Band kSections[] = {{16, 20}, {22, 28}, {28, 34}, {34, 40}, {40, 48}};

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
        EXPECT_GE(map->ColorCount(), 3);
        EXPECT_LE(map->ColorCount(), 10);
        const int longer = std::max(map->Width(), map->Height());
        EXPECT_GE(std::min(map->Width(), map->Height()), 1);
        EXPECT_LE(longer, PixelMap::kMaxSide);
        const size_t section = static_cast<size_t>(file.level - 1) / 10;
        if (section < std::size(kSections)) {
            EXPECT_GE(longer, kSections[section].shortest);
            EXPECT_LE(longer, kSections[section].longest);
        }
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
