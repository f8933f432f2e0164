/*
 * Checks line breaking with an invented metric instead of a real font, so that each expected line
 * can be worked out by counting characters. The wrapper below passes that metric to the layout and
 * copies the resulting views into strings. Fixed cases pin down single rules, while the later
 * tests sweep over many widths and check properties that must hold at each one.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten pixels for every grapheme cluster; the marks drawn on a character take no room.
int Measure(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        i += 1;
        // Continuation bytes of UTF-8 have 10 as their top bits, so this moves on to the next code
        // point. In "ที่" the consonant adds 10 and the two marks after it add nothing.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
        width += eng::TextLayout::IsClusterStart(text, start) ? 10 : 0;
    }
    return width;
}

using Lines = std::vector<std::string>;

std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        // Next moves the index past the character it reads, which is why the loop has no step of
        // its own.
        decoded += eng::Utf8::Next(text, i);
    }
    return decoded;
}

Lines Wrap(std::string_view text, int width, bool* whole = nullptr) {
    std::vector<std::string_view> lines;
    // The result is true when no word had to be cut to fit the width.
    const bool kept = eng::TextLayout::Wrap(text, width, Measure, lines);
    if (whole) {
        *whole = kept;
    }
    return {lines.begin(), lines.end()};
}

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
        {"Thai between words", "โหลดข้อมูลเกมไม่สำเร็จ", 70, {"โหลด", "ข้อมูลเกม", "ไม่สำเร็จ"}},
        {"a Thai word wider than the line, cut between clusters", "กินข้าว", 20, {"กิน", "ข้า", "ว"}},
        {"a path after its slashes",
         "/home/player/.local/share/glintra",
         150,
         {"/home/", "player/.local/", "share/glintra"}},
        {"a hyphenated word after its hyphen", "Pixel-Puzzle", 80, {"Pixel-", "Puzzle"}},
    };
    // A width of 45 holds four letters, hence "abcd", "efgh", "ij". In "一二。三" at 20 the first two
    // characters would fit, but the full stop would then begin the next line, so "二" moves down
    // with it.
    for (const Case& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.expected) << c.what;
    }
}

TEST(TextLayout, SaysWhenAWordHadToBeCut) {
    // Starts as the opposite of the first expected result, so a flag that is not written shows up.
    bool whole = false;
    Wrap("Every pixel comes home", 60, &whole);
    EXPECT_TRUE(whole);
    Wrap("Everypixel", 60, &whole);
    EXPECT_FALSE(whole);
    Wrap("short\nunbreakable", 60, &whole);
    EXPECT_FALSE(whole) << "any paragraph's cut counts";
}

TEST(TextLayout, JapaneseLinesNeverStartWithAClosingMarkNorEndWithAnOpeningOne) {
    const std::u32string noStart = U"、。，．！？）」』】ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    const std::u32string noEnd = U"（「『【";
    const std::string text =
        "データフォルダーに書き込めません。「フォルダーのアクセス権」を確認して、もう一度お試し"
        "ください。ゲームサーバーに接続できません。";
    // Thirty is the narrowest width that can hold "「フォ": the bracket may not end a line and the
    // small "ォ" may not start one. Narrower lines could not satisfy all the checks below.
    for (int width = 30; width <= 200; width += 10) {
        const Lines lines = Wrap(text, width);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u32string line = Decode(lines[i]);
            ASSERT_FALSE(line.empty());
            EXPECT_LE(Measure(lines[i]), width) << lines[i];
            // The first line is exempt, since no break comes before it.
            EXPECT_TRUE(i == 0 || noStart.find(line.front()) == std::u32string::npos)
                << "'" << lines[i] << "' at " << width;
            EXPECT_EQ(noEnd.find(line.back()), std::u32string::npos) << "'" << lines[i] << "' at " << width;
        }
    }
}

TEST(TextLayout, ThaiLinesAreMadeOfWholeWords) {
    // The words of the message as a Thai reader splits them.
    const std::vector<std::string> words{"โปรด",    "ตรวจ", "สอบ", "สิทธิ์", "ของ",
                                         "โฟลเดอร์", "แล้ว",  "ลอง", "อีก",  "ครั้ง"};
    std::string text;
    for (const std::string& word : words) {
        text += word;
    }
    // From the width of the longest word, "โฟลเดอร์", on.
    for (int width = 70; width <= 200; width += 10) {
        // Carries on from line to line, so the words must be used up once each and in order.
        std::size_t word = 0;
        bool whole = false;
        for (const std::string& line : Wrap(text, width, &whole)) {
            std::string rebuilt;
            // Adds whole words until the line's byte length is reached. If the line stops inside a
            // word, the rebuilt text runs past it and the comparison fails.
            while (rebuilt.size() < line.size() && word < words.size()) {
                rebuilt += words[word++];
            }
            EXPECT_EQ(rebuilt, line) << "a line of width " << width << " ends inside a word";
        }
        // Catches text lost after the last line returned.
        EXPECT_EQ(word, words.size());
        EXPECT_TRUE(whole) << width;
    }
}

TEST(TextLayout, EveryLineFitsWhenBreaksExist) {
    const std::string text =
        "Every pixel comes home. 모든 픽셀이 집으로 돌아와요. すべてのピクセルが帰ってくる。";
    // At 40 even "Every", 50 wide, has to be cut, so the limit is also tested where breaking
    // between words is not enough.
    for (int width : {40, 70, 130, 300}) {
        for (const std::string& line : Wrap(text, width)) {
            EXPECT_LE(Measure(line), width) << "'" << line << "' at " << width;
            EXPECT_FALSE(line.ends_with(" "));
        }
    }
}

} // namespace
