/*
 * Checks the JSON text of level colours from a single channel up to the whole file. Channels are
 * decimals from 0 to 1 stored as texts, and cells are listed from the bottom row up. The last test
 * writes the same text to disk, once into new folders and once to a path that cannot exist.
 */
#include "tools/content/LevelColorWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

using tools::LevelColorWriter;
using tools::PixelMap;

// Seven significant digits are kept: 128/255 gives 0.5019608 and 1/255 gives 0.003921569. Whole
// values lose the decimal point.
TEST(LevelColorWriterTest, ChannelsAreCompactDecimalsThatReadBackToTheSameByte) {
    EXPECT_EQ(LevelColorWriter::FormatChannel(0), "0");
    EXPECT_EQ(LevelColorWriter::FormatChannel(255), "1");
    EXPECT_EQ(LevelColorWriter::FormatChannel(128), "0.5019608");
    EXPECT_EQ(LevelColorWriter::FormatChannel(1), "0.003921569");
    // Tries all 256 bytes. The counter is an int because an 8-bit one would wrap from 255 to 0 and
    // never end the loop.
    for (int value = 0; value <= 255; ++value) {
        const float read = std::stof(LevelColorWriter::FormatChannel(static_cast<std::uint8_t>(value)));
        EXPECT_EQ(std::lround(read * 255.0f), value);
    }
}

TEST(LevelColorWriterTest, ImportListsCellsBottomRowFirstWithClearCellsAllZero) {
    // Top row first in the text: the bottom row "RR." must come first in the file.
    const auto map = PixelMap::Parse("# Fixture\n"
                                     "K #000000\n"
                                     "R #FF8000\n"
                                     "K.K\n"
                                     "RR.\n",
                                     "fixture.txt");
    ASSERT_TRUE(map);
    const std::string text = LevelColorWriter::ToJson(*map);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // 8000 in the colour gives 128 and 0, hence "0.5019608" and "0".
    EXPECT_EQ(text.rfind(R"({"w":3,"h":2,"pixels":[{"r":"1","g":"0.5019608","b":"0","a":"1"})", 0), 0u)
        << text;

    const auto json = nlohmann::json::parse(text);
    // Stops the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(json["pixels"].size(), 6u);
    const auto& pixels = json["pixels"];
    // Bottom row "RR." gives 1, 1, 0, then top row "K.K" gives 1, 0, 1.
    const char* expectedAlpha[] = {"1", "1", "0", "1", "0", "1"};
    int opaque = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i]["a"], expectedAlpha[i]) << "entry " << i;
        opaque += pixels[i]["a"] == "1";
    }
    EXPECT_EQ(opaque, map->OpaqueCount());
    for (const char* channel : {"r", "g", "b", "a"}) {
        // Entry 2 is the clear cell that ends the bottom row; its colour channels are zero as well
        // as its alpha.
        EXPECT_EQ(pixels[2][channel], "0") << channel;
    }
    EXPECT_EQ(pixels[3]["r"], "0"); // black outline, top-left
}

TEST(LevelColorWriterTest, WriteFileMakesTheFolderAndFailsOnAnUnwritablePath) {
    TempFolder folder;
    const auto map = PixelMap::Parse("K #000000\nK\n", "one.txt");
    ASSERT_TRUE(map);
    const std::string path = folder.Path("package/pictures/1.json");
    ASSERT_TRUE(LevelColorWriter::WriteFile(*map, path));
    std::ifstream in(path);
    EXPECT_EQ(nlohmann::json::parse(in)["w"], 1);

    // The parent is a regular file, so no folder can be made there.
    const std::string blocked = folder.Write("file", "x") + "/under-a-file.json";
    EXPECT_FALSE(LevelColorWriter::WriteFile(*map, blocked));
}
