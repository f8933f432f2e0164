#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten pixels for every character that takes room; combining marks take none.
int Measure(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        i += 1;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
        width += eng::TextLayout::IsClusterStart(text, start) ? 10 : 0;
    }
    return width;
}

std::vector<std::string> Wrap(std::string_view text, int width) {
    std::vector<std::string_view> lines;
    eng::TextLayout::Wrap(text, width, Measure, lines);
    return {lines.begin(), lines.end()};
}

using Lines = std::vector<std::string>;

TEST(TextLayout, BreaksWhereTheRulesAllow) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines expected;
    };
    const Case cases[] = {
        {"fits", "a b c", 1000, {"a b c"}},
        {"at spaces, which the break swallows", "hello big  world", 60, {"hello", "big", "world"}},
        {"newlines always, blank lines kept", "one\n\ntwo", 1000, {"one", "", "two"}},
        {"no width: newlines only", "a long line\nnext", 0, {"a long line", "next"}},
        {"a word wider than the line", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
        {"between ideographs", "一二三四五", 30, {"一二三", "四五"}},
        {"not before a closing mark", "一二。三", 20, {"一", "二。", "三"}},
        {"not after an opening bracket", "一「二」", 30, {"一", "「二」"}},
        {"kana", "すべてのピクセル", 40, {"すべての", "ピクセル"}},
        {"Korean at spaces only", "모든 픽셀이 돌아와요", 60, {"모든 픽셀이", "돌아와요"}},
        {"Thai between clusters, marks kept", "กินข้าว", 20, {"กิน", "ข้า", "ว"}},
        {"a following vowel stays with its consonant", "กขา", 20, {"ก", "ขา"}},
        {"a leading vowel stays with its consonant", "กกเก", 30, {"กก", "เก"}},
        {"a lone mark never starts a line", "ก้ก้ก้", 10, {"ก้", "ก้", "ก้"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.expected) << c.what;
    }
}

TEST(TextLayout, EveryLineFitsWhenBreaksExist) {
    const std::string text =
        "Every pixel comes home. 모든 픽셀이 집으로 돌아와요. すべてのピクセルが帰ってくる。";
    for (int width : {40, 70, 130, 300}) {
        for (const std::string& line : Wrap(text, width)) {
            EXPECT_LE(Measure(line), width) << "'" << line << "' at " << width;
            EXPECT_FALSE(line.ends_with(" "));
        }
    }
}

} // namespace
