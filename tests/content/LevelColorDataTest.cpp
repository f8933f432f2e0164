/*
 * Tests the text form of a level picture: what ToText writes, what Parse accepts and what Parse
 * refuses. Cells and ColourText build input text by hand, so the reading tests do not depend on
 * the writer, while the round-trip tests feed ToText's output straight back to Parse. Parse
 * reports through two channels, an optional picture and an error string that the caller passes in,
 * and the refusal table checks both. The tests share nothing but constants and these builders, so
 * their order does not matter.
 */
#include "content/LevelColorData.h"

#include <gtest/gtest.h>

#include <string>

namespace content_test {
namespace {

// Channels are decimal strings, not JSON numbers; the refusal table holds a case where a bare 1 is
// turned away.
constexpr const char* OPAQUE_CELL = R"({"r":"1","g":"0","b":"0","a":"1"})";

// The cells joined as the text lists them.
std::string Cells(int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        // The separator goes before each cell but the first, since a trailing comma would make the
        // list invalid JSON. Cells(0) gives an empty string and Cells(2) gives two cells with one
        // comma between them.
        cells += (i == 0 ? "" : ",") + std::string(OPAQUE_CELL);
    }
    return cells;
}

// The size and the cells are not checked against each other, which lets the refusal cases state a
// size that the list does not match, such as 2 by 2 with Cells(3).
std::string ColourText(int width, int height, const std::string& cells) {
    return R"({"w":)" + std::to_string(width) + R"(,"h":)" + std::to_string(height) + R"(,"pixels":[)" +
           cells + "]}";
}

TEST(LevelColorData, WritesTheStoredTextAndReadsItBackCellForCell) {
    // Bottom row first: an orange, a half red and a clear cell, then black, clear and a dark blue.
    const LevelColorData picture{
        3, 2, {{255, 128, 0, 255}, {128, 0, 0, 255}, {}, {0, 0, 0, 255}, {}, {1, 2, 254, 255}}};
    // A channel is its byte divided by 255, kept to seven significant digits: 128 / 255 becomes
    // 0.5019608 and 254 / 255 becomes 0.9960784. The text is compared whole, so member order, the
    // missing spaces and the digits are all part of the format.
    const std::string text = picture.ToText();
    EXPECT_EQ(
        text,
        R"({"w":3,"h":2,"pixels":[)"
        R"({"r":"1","g":"0.5019608","b":"0","a":"1"},{"r":"0.5019608","g":"0","b":"0","a":"1"},)"
        R"({"r":"0","g":"0","b":"0","a":"0"},{"r":"0","g":"0","b":"0","a":"1"},)"
        R"({"r":"0","g":"0","b":"0","a":"0"},{"r":"0.003921569","g":"0.007843137","b":"0.9960784","a":"1"}]})");

    std::string error;
    const std::optional<LevelColorData> read = LevelColorData::Parse(text, error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    // Exact equality holds although the decimals are rounded: 0.5019608 × 255 is about 128.000004,
    // whose nearest byte is 128 again.
    EXPECT_EQ(read->colors, picture.colors);
}

TEST(LevelColorData, EveryByteIsACompactDecimalThatReadsBackToItself) {
    EXPECT_EQ(LevelColorData::FormatChannel(0), "0");
    EXPECT_EQ(LevelColorData::FormatChannel(255), "1");
    EXPECT_EQ(LevelColorData::FormatChannel(128), "0.5019608");
    EXPECT_EQ(LevelColorData::FormatChannel(1), "0.003921569");
    // 16 × 16 gives the 256 cells needed for one cell per byte value.
    LevelColorData all{16, 16, {}};
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs the other way so that swapped channels show up: value 1 gives the cell 1,
        // 254, 1, 1.
        all.colors.push_back({byte, static_cast<std::uint8_t>(255 - value), byte, byte});
    }
    std::string error;
    const std::optional<LevelColorData> read = LevelColorData::Parse(all.ToText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->colors, all.colors);
}

// The upper limit is inclusive: 48 × 48 is 2304 cells, which must equal MAX_CELLS. The refusal
// table holds the other side, a height of 49 and a list of 2305 cells.
TEST(LevelColorData, ReadsTheLargestPicture) {
    std::string error;
    const std::optional<LevelColorData> read =
        LevelColorData::Parse(ColourText(48, 48, Cells(48 * 48)), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->colors.size(), LevelColorData::MAX_CELLS);
}

TEST(LevelColorData, ReadsMembersInAnyOrderAndSkipsMembersItDoesNotKnow) {
    // The cells come before h and w, so their number can only be compared with the size once the
    // whole object is read. The unknown member "extra" reaches the third level (object, extra,
    // tags), which is as deep as the format's own object, list and cell.
    const std::string text = R"({"name":"dot","pixels":[{"a":"1","note":7,"b":"0.5019608","g":"0","r":"1"}],)"
                             R"("h":1,"extra":{"by":null,"tags":[1,"x"]},"w":1})";
    std::string error;
    const std::optional<LevelColorData> read = LevelColorData::Parse(text, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->colors.size(), 1u);
    EXPECT_EQ(read->colors[0], (eng::Color32{255, 0, 128, 255}));
}

TEST(LevelColorData, RefusesWhatIsNotAPictureAndSaysWhy) {
    // 100000 open brackets would exhaust the stack of a reader that recursed for each one; the
    // expected outcome is an ordinary error about the depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each case names itself, gives the text and gives a fragment of the expected message. Where
    // several rules could apply, the fragment pins down which one must answer.
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"zero width", ColourText(0, 1, ""), "w is 0; a side has 1 to 48 cells"},
        {"too tall", ColourText(1, 49, Cells(49)), "h is 49; a side has 1 to 48 cells"},
        {"negative", ColourText(-3, 1, ""), "w is -3"},
        {"beyond 32 bits", R"({"w":99999999999,"h":1,"pixels":[]})", "w is 99999999999"},
        {"fractional side", R"({"w":1.5,"h":1,"pixels":[]})", "w is a real number, not a whole number"},
        {"side as a string", R"({"w":"1","h":1,"pixels":[]})", "w is a string, not a whole number"},
        {"too few cells", ColourText(2, 2, Cells(3)), "pixels holds 3 cells, but w × h is 4"},
        {"too many cells", ColourText(2, 2, Cells(5)), "pixels holds more than 4 cells"},
        {"too many cells before the size", R"({"pixels":[)" + Cells(2305) + "]}", "more than 2304 cells"},
        {"no cells", R"({"w":1,"h":1})", "no member \"pixels\""},
        {"no height", R"({"w":1,"pixels":[]})", "no member \"h\""},
        {"side given twice", R"({"w":1,"w":1,"h":1,"pixels":[]})", "w is given twice"},
        {"cells not a list", R"({"w":1,"h":1,"pixels":{}})", "pixels is an object, not a list"},
        {"cell not an object", ColourText(1, 1, R"("red")"), "cell 0 is a string, not an object"},
        {"channel as a number", ColourText(1, 1, R"({"r":1,"g":"0","b":"0","a":"1"})"),
         "cell 0: r is a number, not a string"},
        {"channel over 1", ColourText(1, 1, R"({"r":"1","g":"1.5","b":"0","a":"1"})"),
         R"(cell 0: g is "1.5", not a decimal from 0 to 1)"},
        {"channel below 0", ColourText(1, 1, R"({"r":"1","g":"0","b":"-0.1","a":"1"})"),
         R"(cell 0: b is "-0.1")"},
        {"channel with a tail", ColourText(1, 1, R"({"r":"0.5x","g":"0","b":"0","a":"1"})"),
         R"(cell 0: r is "0.5x")"},
        {"channel not a number", ColourText(1, 1, R"({"r":"nan","g":"0","b":"0","a":"1"})"),
         R"(cell 0: r is "nan")"},
        {"missing channel", ColourText(2, 1, std::string(OPAQUE_CELL) + R"(,{"r":"1","g":"0","b":"0"})"),
         "cell 1 has no a"},
        {"channel twice", ColourText(1, 1, R"({"r":"1","g":"0","g":"0","b":"0","a":"1"})"),
         "cell 0: g is given twice"},
        {"a list, not an object", "[]", "the text is a list, not an object"},
        {"broken JSON", R"({"w":1,)", "not JSON"},
        {"trailing text", ColourText(1, 1, Cells(1)) + "x", "not JSON"},
        {"deep in an unknown member", R"({"w":1,"h":1,"extra":)" + deep + "}",
         "a member nests deeper than the format's 3 levels"},
        {"deep in a cell", ColourText(1, 1, R"({"r":"1","g":"0","b":"0","a":"1","note":{"x":1}})"),
         "cell 0: a member nests deeper than the format's 3 levels"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(LevelColorData::Parse(c.text, error)) << c.what;
        // Searches for a fragment, so wording around it may change without breaking the case.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
} // namespace content_test
