/*
 * Checks where a sprite's texture comes from: a PNG in the baked folder when it fits, otherwise
 * the painting callback. The fixture writes one 4 x 2 picture into a temporary folder and counts
 * calls of the callback, which tells a read sprite from a painted one. The folder in use is state
 * shared by all tests, so a test that wants baked art selects it itself and the teardown clears
 * it.
 */
#include "ui/art/BakedArt.h"

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A folder of baked sprites made by the test: "dot" is 4 x 2 cells with one coloured cell.
class BakedArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        eng::Texture2D dot(4, 2);
        // Row 1 is the upper of the two rows. A reader that flipped the picture would put this
        // cell in row 0 and fail the comparison at (3, 1).
        dot.SetPixel32(3, 1, DOT);
        ASSERT_TRUE(eng::PngCodec::WriteFile(dot, (folder / "dot.png").string()));
    }
    void TearDown() override { art::BakedArt::UseFolder({}); }

    // The texture of a sprite of that name and size; counts the paintings it needed.
    eng::TexturePtr Texture(std::string_view name, int width, int height) {
        return art::BakedArt::Texture(name, width, height, 1.0f, [this](art::Painter& p) {
            ++paintings;
            // Paints cell (0, 0) white, a cell the baked "dot" leaves transparent, so that one
            // pixel also shows which source was used.
            p.FillRect({0, 0, 1, 1}, art::Paint::Solid(eng::Color::White()));
        });
    }

    static constexpr eng::Color32 DOT{200, 40, 90, 255};
    // Must stay declared above `folder`, whose initializer calls test.TempDir(): members are built
    // in declaration order.
    eng::testing::TestEngine test;
    const std::filesystem::path folder = test.TempDir() / "art";
    int paintings = 0;
};

TEST_F(BakedArtFolder, WithoutAFolderEverySpriteIsPaintedQuietly) {
    eng::LogCapture log;
    const eng::TexturePtr texture = Texture("dot", 4, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(texture->GetPixel32(0, 0), (eng::Color32{255, 255, 255, 255}));
    EXPECT_EQ(texture->filterMode, eng::FilterMode::Bilinear);
    EXPECT_TRUE(art::BakedArt::Read().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(BakedArtFolder, ABakedSpriteIsReadCellForCellAndNotPainted) {
    art::BakedArt::UseFolder(folder);
    const eng::TexturePtr texture = Texture("dot", 4, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(texture->GetPixel32(3, 1), DOT) << "rows stay bottom first";
    EXPECT_EQ(texture->GetPixel32(0, 0), (eng::Color32{0, 0, 0, 0}));
    EXPECT_EQ(texture->filterMode, eng::FilterMode::Bilinear) << "the kit's sprites are smooth";
    EXPECT_EQ(art::BakedArt::Read(), std::vector<std::string>{"dot"});
}

TEST_F(BakedArtFolder, ASpriteThePackageLacksIsPaintedAndTheFaultLogged) {
    std::ofstream(folder / "garbled.png") << "not a png";
    struct Case {
        const char* name;
        int width;
        const char* fault;
    };
    for (const Case& broken : {Case{"missing", 4, "missing.png is missing"},
                               Case{"dot", 8, "dot.png is 4 x 2, the kit draws it 8 x 2"},
                               Case{"garbled", 4, "garbled.png is unreadable"}}) {
        SCOPED_TRACE(broken.name);
        // Each in a package of its own: a package logs only its first fault.
        art::BakedArt::UseFolder({});
        art::BakedArt::UseFolder(folder);
        eng::LogCapture log;
        // The counter runs on through the three cases, so each compares with its own starting
        // value.
        const int before = paintings;
        const eng::TexturePtr texture = Texture(broken.name, broken.width, 2);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), broken.width);
        EXPECT_EQ(paintings, before + 1);
        EXPECT_TRUE(log.Contains(broken.fault));
        EXPECT_TRUE(log.Contains("art is broken"));
        EXPECT_TRUE(art::BakedArt::Read().empty());
    }
}

TEST_F(BakedArtFolder, APackageLogsOnlyItsFirstMissingSprite) {
    art::BakedArt::UseFolder(folder);
    eng::LogCapture log;
    (void)Texture("first", 4, 2);
    (void)Texture("second", 4, 2);
    EXPECT_EQ(paintings, 2);
    // Both sprites had to be painted, yet the log holds a single error, and it names the first.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("first.png is missing"));
}

} // namespace
