/*
 * Checks how a picture becomes numbered pixels and groups, and how the saved record of a level
 * follows them. The rules for group size, scale and opacity are tested first as plain functions,
 * then through whole levels. Opening a level returns true when its groups came from a record and
 * false otherwise. Returning a group's pixels takes that group out of the record, and the last one
 * deletes the file.
 */
#include "GameFixture.h"

#include "data/DataFixture.h"
#include "game/Pixel.h"

#include <numeric>

namespace {

using game_test::GameFixture;

std::vector<int> GroupSizes(const PixelManager& model_) {
    std::vector<int> sizes;
    for (const PixelGroup* group : model_.pixelGroupList()) {
        sizes.push_back(static_cast<int>(group->pixelList().size()));
    }
    return sizes;
}

TEST(PictureModelRules, GroupSizeFollowsTheShareOfAHundredAndTwenty) {
    struct Case {
        int total;
        int count;
        int size;
    };
    // The number of groups is the total divided by 120, with an exact half going down: 180 is 1.5
    // shares and stays one group, 181 makes two. The size is the total divided by the number of
    // groups, rounded up but at least 120: 400 / 3 gives 134, while 181 / 2 would be 91 and
    // becomes 120.
    for (const Case c : {Case{120, 1, 120}, Case{100, 1, 120}, Case{180, 1, 180}, Case{181, 2, 120},
                         Case{190, 2, 120}, Case{300, 2, 150}, Case{400, 3, 134}}) {
        const PixelManager::GroupSize size = PixelManager::GetGroupSize(c.total);
        EXPECT_EQ(size.count, c.count) << c.total;
        EXPECT_EQ(size.size, c.size) << c.total;
    }
}

TEST(PictureModelRules, TheLongerSideFillsFourHundredAndSixtyUnits) {
    EXPECT_FLOAT_EQ(PixelManager::GetScale(20, 10), 2.3f);
    EXPECT_FLOAT_EQ(PixelManager::GetScale(10, 20), 2.3f);
    EXPECT_FLOAT_EQ(PixelManager::GetScale(20, 20), 2.3f);
    // A cell is 10 units wide before scaling, so 48 cells span 480 and are scaled by 460 / 480.
    // The shorter side of 47 plays no part.
    EXPECT_FLOAT_EQ(PixelManager::GetScale(48, 47), 460.0f / 480.0f);
}

TEST(PictureModelRules, OnlyAlphasThatRoundToOneArePixels) {
    EXPECT_TRUE(PixelColorData::IsOpaque({0, 0, 0, 1.0f}));
    EXPECT_TRUE(PixelColorData::IsOpaque({0, 0, 0, 0.51f}));
    EXPECT_FALSE(PixelColorData::IsOpaque({0, 0, 0, 0.5f})) << "halves round to even";
    EXPECT_FALSE(PixelColorData::IsOpaque({0, 0, 0, 0.0f}));
}

TEST_F(GameFixture, NewGroupsSplitThePixelsAsTheWorkedExamplesDo) {
    struct Case {
        int total;
        std::vector<int> sizes;
    };
    // Groups are filled to the full size in turn and the last takes the rest: 181 gives 120 and
    // 61, and 400 gives 134, 134 and 132.
    for (const Case& c : {Case{120, {120}}, Case{180, {180}}, Case{181, {120, 61}}, Case{190, {120, 70}},
                          Case{300, {150, 150}}, Case{400, {134, 134, 132}}}) {
        PixelManager* model = OpenMade(20, 20, c.total);
        EXPECT_EQ(GroupSizes(*model), c.sizes) << c.total;
        std::vector<int> numbers;
        for (const PixelGroup* group : model->pixelGroupList()) {
            for (const Pixel* pixel : group->pixelList()) {
                numbers.push_back(pixel->index());
            }
        }
        // Sorting makes the order within the groups irrelevant. Equality with 0 to total - 1 then
        // rules out both a missing pixel and a duplicate.
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> all(static_cast<std::size_t>(c.total));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(numbers, all) << "every pixel in exactly one group";
        // Every case uses the same level number, so the picture and the record have to go, or the
        // next round would open the groups of this one.
        PixelColorDataManager::Instance()->Clear();
        LocalDataManager::Instance()->Delete(
            LocalDataManager::Instance()->GetPath(PixelManager::GetSaveName(MADE_LEVEL)));
    }
}

TEST_F(GameFixture, PixelsAreNumberedFromTheBottomRowAndPlacedAtScaledCells) {
    PixelColorData data = game_test::MakePicture(20, 10, 0);
    data.colors[3].a = 1.0f;           // (3, 0)
    data.colors[2 * 20 + 5].a = 1.0f;  // (5, 2)
    data.colors[9 * 20 + 19].a = 0.4f; // not a pixel
    PixelColorDataManager::Instance()->Put(MADE_LEVEL, data);
    PixelManager* model = PixelManager::Instance();
    // False here means that no record existed; the pixels are built all the same.
    ASSERT_FALSE(model->OpenSaveData(MADE_LEVEL));
    ASSERT_EQ(model->totalPixelCount(), 2);
    // Numbers follow the colour array, which runs along each row from the bottom one: (3, 0)
    // becomes pixel 0 and (5, 2) pixel 1.
    EXPECT_EQ(model->coordinates()[0].x, 3);
    EXPECT_EQ(model->coordinates()[1].y, 2);
    // Column 5 lies at 10 * 5 * 2.3 = 115 and row 2 at 46; the scale comes from the longer side of
    // 20 cells.
    EXPECT_FLOAT_EQ(model->originalPixelPosition()[1].x, 10 * 5 * 2.3f);
    EXPECT_FLOAT_EQ(model->originalPixelPosition()[1].y, 10 * 2 * 2.3f);
    EXPECT_FLOAT_EQ(model->pixelDictionary().at(0)->transform()->localScale().x, 2.3f);
}

TEST_F(GameFixture, TheRecordIsRewrittenWithoutAWonGroupAndDeletedWithTheLast) {
    PixelManager* model = OpenMade(20, 20, 300);
    const std::string path = LocalDataManager::Instance()->GetPath(PixelManager::GetSaveName(MADE_LEVEL));
    ASSERT_TRUE(std::filesystem::exists(path));
    FinishSpread();
    const std::vector<std::uint8_t> before = data_test::ReadBytes(path);
    // An unknown number changes neither the list nor the file, which is why the bytes are compared
    // before and after.
    EXPECT_FALSE(model->ReturnPixelsToOriginalPosition(10, 0, 7)) << "a number not in the list";
    EXPECT_EQ(data_test::ReadBytes(path), before) << "and the record is left alone";
    EXPECT_EQ(model->pixelGroupList().size(), 2u);

    // False says that other groups are still open; true is kept for the last one.
    EXPECT_FALSE(model->ReturnPixelsToOriginalPosition(10, 0, 0));
    test.StepSeconds(5.0);
    ASSERT_TRUE(model->OpenSaveData(MADE_LEVEL)) << "the record still holds group 1";
    ASSERT_EQ(model->pixelGroupList().size(), 1u);
    // The remaining group keeps its number 1 and does not move up to 0, so numbers must not be
    // used as positions in the list.
    EXPECT_EQ(model->pixelGroupList().front()->index(), 1);
    EXPECT_EQ(model->pixelGroupList().front()->pixelList().size(), 150u);

    EXPECT_TRUE(model->ReturnPixelsToOriginalPosition(10, 0, 1)) << "the last group";
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(GameFixture, ARebuiltLevelKeepsItsGroupsThumbnailsAndPixels) {
    PixelManager* model = Open(LEVEL);
    // Plain values are copied, not pointers, so the comparison does not lean on objects from the
    // first opening.
    std::vector<std::pair<int, eng::Vector2>> made;
    std::vector<std::vector<int>> pixels;
    for (const PixelGroup* group : model->pixelGroupList()) {
        made.emplace_back(group->index(), group->thumbLocalPosition());
        std::vector<int> numbers;
        for (const Pixel* pixel : group->pixelList()) {
            numbers.push_back(pixel->index());
        }
        pixels.push_back(numbers);
    }
    ASSERT_TRUE(model->OpenSaveData(LEVEL));
    ASSERT_EQ(model->pixelGroupList().size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const PixelGroup* group = model->pixelGroupList()[i];
        EXPECT_EQ(group->index(), made[i].first);
        EXPECT_EQ(group->thumbLocalPosition(), made[i].second);
        std::vector<int> numbers;
        for (const Pixel* pixel : group->pixelList()) {
            numbers.push_back(pixel->index());
            // No frame has been stepped since reopening, so the pixels must already sit at their
            // group's thumbnail.
            EXPECT_EQ(pixel->transform()->localPosition(),
                      eng::Vector3(group->GetPixelPositionFromThumbnailPosition()));
        }
        EXPECT_EQ(numbers, pixels[i]);
    }
}

TEST_F(GameFixture, AMissingPictureIsEmptyAndLogged) {
    PixelManager* model = PixelManager::Instance();
    EXPECT_FALSE(model->OpenSaveData(777));
    // False alone does not tell a missing picture from a level opened without a record; the pixel
    // count and the log do.
    EXPECT_EQ(model->totalPixelCount(), 0);
    EXPECT_TRUE(data_test::Logged("777 json is null"));
}

} // namespace
