/*
 * Checks the picture map: its text form, its PNG form, and its conversion to colour data and
 * texture. Text lists the top row first, while cells are held bottom row first, so most
 * expectations turn on that flip. Bad input gives no map and a logged message with file, place and
 * reason. Clear cells are always all zero, which lets the tests compare whole colours.
 */
#include "tools/content/PixelMap.h"

#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <string>

using tools::PixelMap;

namespace {

// The one form of a clear cell, with the colour channels zero too.
constexpr eng::Color32 kClear{0, 0, 0, 0};
// The same colours as #201030 and #E03030 in the map texts below.
constexpr eng::Color32 kInk{0x20, 0x10, 0x30, 255};
constexpr eng::Color32 kRed{0xE0, 0x30, 0x30, 255};

// One text that must be refused, with the message it must cause.
struct BadMap {
    const char* what;
    std::string text;
    std::string reason; // must appear in the logged error, after the file name
};

// Builds maps at and just over the size limit. A count of zero gives an empty text.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

} // namespace

// Mixes the variations the parser accepts: a Windows line end, a tab after the key, lower-case
// hex, a blank line and spaces after a row. The first comment becomes the title, the second is
// ignored.
TEST(PixelMapTest, ParsesPaletteAndRowsTopRowFirstIntoBottomRowFirstCells) {
    const std::string text = "# Little heart\r\n"
                             "# drawn for the test\n"
                             "K #201030\n"
                             "R\t#e03030\n"
                             "\n"
                             "K.K\n"
                             "KRK  \n"
                             ".K.\n";
    const auto map = PixelMap::Parse(text, "heart.txt");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Title(), "Little heart");
    EXPECT_EQ(map->Width(), 3);
    EXPECT_EQ(map->Height(), 3);
    EXPECT_EQ(map->At(0, 0), kClear); // bottom row ".K."
    EXPECT_EQ(map->At(1, 0), kInk);
    EXPECT_EQ(map->At(1, 1), kRed);
    EXPECT_EQ(map->At(0, 2), kInk); // top row "K.K"
    EXPECT_EQ(map->At(1, 2), kClear);
    // Two cells in the top row, three in the middle and one at the bottom. The clear cells count
    // neither here nor as a colour below.
    EXPECT_EQ(map->OpaqueCount(), 6);
    EXPECT_EQ(map->ColorCount(), 2);
}

TEST(PixelMapTest, RejectsBrokenMapsNamingFileLineAndReason) {
    // Lines and columns count from 1, and columns count characters. A size or content fault of the
    // whole map has no line number. The 49-cell cases are one over the limit.
    const BadMap cases[] = {
        {"dot in palette", "K #000000\n. #FFFFFF\nKK\n", "bad.txt:2: bad palette character '.'"},
        {"twice defined", "K #000000\nK #FFFFFF\nKK\n",
         "bad.txt:2: bad palette character 'K': defined twice"},
        {"colour not hex", "K #00000G\nKK\n", "bad.txt:1: bad colour '#00000G' for 'K'"},
        {"colour too short", "K #FFF\nKK\n", "bad.txt:1: bad colour '#FFF'"},
        {"row uses unknown colour", "K #000000\nKK\nKX\n", "bad.txt:3:2: unknown colour 'X' (U+0058)"},
        {"row with a letter beyond ASCII", "K #000000\nKK\nK\u00e9\n",
         "bad.txt:3:2: unknown colour '\u00e9' (U+00E9)"},
        {"row with a control character", "K #000000\nKKK\nK\x01K\n", "bad.txt:3:2: unknown colour U+0001"},
        {"row that is not UTF-8", "K #000000\nKK\nK\xff\n",
         "bad.txt:3:2: unknown colour: byte 0xFF, not UTF-8"},
        {"palette key not printable", "\x02 #000000\nKK\n", "bad.txt:1:1: bad palette character U+0002"},
        {"ragged rows", "K #000000\nKKK\nKK\n", "bad.txt:3: ragged rows: 2 cells, the first row has 3"},
        {"palette after rows", "K #000000\nKK\nR #FF0000\nRR\n",
         "bad.txt:3: palette entry 'R' after the first row"},
        {"too wide", "K #000000\n" + Repeat("K", 49) + "\n", "bad.txt: size 49x1 is over 48"},
        {"too tall", "K #000000\n" + Repeat("K\n", 49), "bad.txt: size 1x49 is over 48"},
        {"nothing opaque", "K #000000\n..\n..\n", "bad.txt: no opaque cell"},
        {"no rows", "# Empty\nK #000000\n", "bad.txt: no rows"},
    };
    for (const BadMap& bad : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(PixelMap::Parse(bad.text, "bad.txt")) << bad.what;
        // The reason need only be part of the message, so some cases give just its beginning. On a
        // mismatch the first logged line is shown, if there is one.
        EXPECT_TRUE(log.Contains(bad.reason))
            << bad.what << ": got " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
}

// The counterpart of the 49-cell cases: a map at the limit on both sides must still load, with
// each of its cells kept.
TEST(PixelMapTest, AcceptsTheLargestSize) {
    const std::string row = Repeat("K", PixelMap::kMaxSide) + "\n";
    const auto map = PixelMap::Parse("K #000000\n" + Repeat(row, PixelMap::kMaxSide), "big.txt");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->OpaqueCount(), PixelMap::kMaxSide * PixelMap::kMaxSide);
}

TEST(PixelMapTest, LoadsPngCellsAndClearsTheColourOfTransparentCells) {
    TempFolder folder;
    eng::Texture2D texture(2, 2);
    texture.SetPixel32(0, 0, kRed);
    // An image may keep colour under zero alpha. Loading must wipe it, or this cell would differ
    // from kClear.
    texture.SetPixel32(1, 0, {200, 100, 50, 0}); // clear, but with colour left in it
    texture.SetPixel32(0, 1, kInk);
    const std::string path = folder.Path("tiny.png");
    ASSERT_TRUE(eng::PngCodec::WriteFile(texture, path));

    const auto map = PixelMap::Load(path);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Width(), 2);
    EXPECT_EQ(map->At(0, 0), kRed);
    EXPECT_EQ(map->At(1, 0), kClear);
    EXPECT_EQ(map->At(0, 1), kInk);
    // The cell at (1, 1) was not set, so a count of 2 also relies on a new texture starting out
    // clear.
    EXPECT_EQ(map->OpaqueCount(), 2);
}

TEST(PixelMapTest, RejectsPngWithPartialAlphaAndMissingFiles) {
    TempFolder folder;
    eng::Texture2D texture(3, 1);
    // A cell is either clear or fully opaque, so alpha 128 is refused. The message gives the
    // cell's column and row, counted from 0.
    texture.SetPixel32(2, 0, {10, 10, 10, 128});
    const std::string path = folder.Path("soft.png");
    ASSERT_TRUE(eng::PngCodec::WriteFile(texture, path));
    {
        // Each load has its own scope and capture, so the two messages cannot be mixed up.
        eng::LogCapture log;
        EXPECT_FALSE(PixelMap::Load(path));
        EXPECT_TRUE(log.Contains(path + ": cell (2, 0) has alpha 128"));
    }
    {
        eng::LogCapture log;
        EXPECT_FALSE(PixelMap::Load(folder.Path("missing.txt")));
        EXPECT_TRUE(log.Contains(folder.Path("missing.txt") + ": cannot open"));
    }
}

TEST(PixelMapTest, ColourDataAndTextureKeepTheCellsBottomRowFirst) {
    // Top row first in the text: the bottom row "RR." must come first.
    const auto map = PixelMap::Parse("# Fixture\n"
                                     "K #201030\n"
                                     "R #E03030\n"
                                     "K.K\n"
                                     "RR.\n",
                                     "fixture.txt");
    ASSERT_TRUE(map);
    // Stored row by row from the bottom: cell (x, y) is at y * 3 + x, so the top left cell (0, 1)
    // is entry 3, kInk.
    const std::vector<eng::Color32> cells = {kRed, kRed, kClear, kInk, kClear, kInk};
    const LevelColorData colors = map->ToColorData();
    EXPECT_EQ(colors.width, 3);
    EXPECT_EQ(colors.height, 2);
    EXPECT_EQ(colors.colors, cells);
    const eng::TexturePtr texture = map->ToTexture();
    // The size is settled first, because the checks below read cells by position.
    ASSERT_EQ(texture->Width(), 3);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), cells);
    EXPECT_EQ(texture->GetPixel32(0, 1), kInk) << "top left";
}
