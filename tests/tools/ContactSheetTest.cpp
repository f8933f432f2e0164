#include "tools/content/ContactSheet.h"

#include <gtest/gtest.h>

using tools::ContactSheet;
using tools::LevelPicture;
using tools::PixelMap;

namespace {

PixelMap MapOf(const std::string& text) {
    auto map = PixelMap::Parse(text, "fixture.txt");
    EXPECT_TRUE(map);
    return *map;
}

// Sheet texel counted from the top, as a person sees the PNG.
eng::Color32 SeenAt(const eng::Texture2D& sheet, int x, int top) {
    return sheet.GetPixel32(x, sheet.Height() - 1 - top);
}

} // namespace

TEST(ContactSheetTest, ScalesEachPictureByAWholeFactorIntoItsBoxTopRowUp) {
    // 4 wide, 2 tall: red top row, blue bottom-left cell, the rest clear.
    const PixelMap wide = MapOf("R #FF0000\nB #0000FF\nRRRR\nB...\n");
    const PixelMap small = MapOf("G #00FF00\nG\n");
    const ContactSheet sheet(2, 40);
    EXPECT_EQ(sheet.ScaleOf(wide), 10);
    EXPECT_EQ(sheet.ScaleOf(small), 40);

    const eng::TexturePtr image = sheet.Render({{1, wide}, {2, small}, {3, small}});
    ASSERT_TRUE(image);
    // Two columns and two rows of box pitches.
    EXPECT_EQ(image->Width(), 2 * (sheet.BoxLeft(1) - sheet.BoxLeft(0)));
    EXPECT_EQ(image->Height(), 2 * (sheet.BoxTop(2) - sheet.BoxTop(0)));

    // The 4 x 2 picture fills the box's width and sits in its middle: rows 10..29 of the box.
    const int left = sheet.BoxLeft(0);
    const int top = sheet.BoxTop(0);
    EXPECT_EQ(SeenAt(*image, left + 5, top + 15), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(SeenAt(*image, left + 39, top + 10), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(SeenAt(*image, left + 5, top + 25), (eng::Color32{0, 0, 255, 255}));
    // A clear cell shows the checker, which is neither colour and opaque.
    const eng::Color32 behindClear = SeenAt(*image, left + 25, top + 25);
    EXPECT_EQ(behindClear.a, 255);
    EXPECT_NE(behindClear, (eng::Color32{0, 0, 255, 255}));
    EXPECT_NE(behindClear, (eng::Color32{255, 0, 0, 255}));
    // Above and below the short picture the box is checker too.
    EXPECT_EQ(SeenAt(*image, left + 5, top + 5), SeenAt(*image, left + 5, top + 35));

    // The third picture starts the second row of boxes.
    EXPECT_EQ(sheet.BoxLeft(2), left);
    EXPECT_GT(sheet.BoxTop(2), top + 40);
    EXPECT_EQ(SeenAt(*image, sheet.BoxLeft(2) + 20, sheet.BoxTop(2) + 20), (eng::Color32{0, 255, 0, 255}));
}

TEST(ContactSheetTest, NoPicturesGiveAnEmptySheet) {
    const eng::TexturePtr image = ContactSheet().Render({});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 0);
}
