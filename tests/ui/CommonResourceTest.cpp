/*
 * Checks how level pictures are counted first and read later. The fixture writes a folder of small
 * PNGs with a gap and hands it to the builder, which gives the resource one empty slot for each
 * level up to that gap. GetPixelResource then fills a slot when its level is asked for, and level
 * n lives at index n - 1. The tests delete files after the count to tell a kept picture from a
 * fresh read.
 */
#include "data/DataFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/PngCodec.h"
#include "ui/CommonResource.h"
#include "ui/CommonResourceBuilder.h"

#include <algorithm>
#include <filesystem>

namespace ui_test {
namespace {

using data_test::DataFixture;
using data_test::Logged;

// A picture folder of levels 1 to 3 and 5, each picture a different small image.
class PixelResources : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        std::filesystem::create_directories(folder);
        for (int level : {1, 2, 3, 5}) {
            eng::Texture2D picture(level, 2);
            // Width and red both depend on the level, so a picture from the wrong file is noticed;
            // level 5 gives 250, still within a byte.
            picture.SetPixel32(0, 0, {static_cast<std::uint8_t>(50 * level), 20, 30, 255});
            ASSERT_TRUE(eng::PngCodec::WriteFile(picture, File(level)));
        }
        resource = eng::SceneObject::Create("CommonResource")->AddComponent<CommonResource>();
        CommonResourceBuilder::SetUpPixelResources(resource, folder);
    }
    [[nodiscard]] std::string File(int level) const {
        return (folder / (std::to_string(level) + ".png")).string();
    }

    // Set when the fixture is constructed, so File() already works inside SetUp.
    const std::filesystem::path folder = test.TempDir() / "pictures";
    CommonResource* resource = nullptr;
};

TEST_F(PixelResources, CountsTheLevelsUpToTheFirstGapAndReadsNoneYet) {
    ASSERT_EQ(resource->arrPixelResource.size(), 3u) << "level 4 is missing, so level 5 is not reached";
    EXPECT_TRUE(std::all_of(resource->arrPixelResource.begin(), resource->arrPixelResource.end(),
                            [](const eng::SpritePtr& picture) { return picture == nullptr; }));
}

TEST_F(PixelResources, AskingForALevelReadsItsPictureOnceAndKeepsIt) {
    const eng::SpritePtr second = resource->GetPixelResource(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Texture()->Width(), 2);
    EXPECT_EQ(second->Texture()->GetPixel32(0, 0), (eng::Color32{100, 20, 30, 255}));
    EXPECT_EQ(second->Texture()->GetPixel32(1, 1), (eng::Color32{0, 0, 0, 0}));
    EXPECT_EQ(resource->arrPixelResource[1], second);
    EXPECT_EQ(resource->arrPixelResource[0], nullptr);

    std::filesystem::remove(File(2));
    EXPECT_EQ(resource->GetPixelResource(2), second) << "kept, not read again";
}

TEST_F(PixelResources, ALevelWithoutAReadablePictureIsNullAndLogged) {
    std::filesystem::remove(File(3)); // counted when the folder was looked at, gone when asked for
    {
        eng::LogCapture log;
        EXPECT_EQ(resource->GetPixelResource(3), nullptr);
        EXPECT_TRUE(log.Contains(File(3) + ": cannot read a PNG"));
    }
    // Level 0 lies below the range, 4 is the gap, and 5 has a file but no slot, so none of them
    // gets as far as reading a PNG.
    for (int level : {0, 4, 5}) {
        EXPECT_EQ(resource->GetPixelResource(level), nullptr) << level;
        EXPECT_TRUE(Logged("no finished picture for level " + std::to_string(level))) << level;
    }
}

} // namespace
} // namespace ui_test
