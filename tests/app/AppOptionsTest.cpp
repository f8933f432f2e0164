/*
 * Pins down how a command line turns into either filled-in options or an error text. The tests
 * call a local helper that forwards to the parser, then look at the result's `ok()`, its `options`
 * or its `error`; no program is started. Accepted input comes first, then a table of refused
 * input, and last the help text is held against the language table, so the two must change
 * together. The tests share no state, so their order does not matter.
 */
#include "app/AppOptions.h"
#include "data/LanguageTable.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using app::AppOptions;

// Takes a vector so that a test can pass a braced list. The list starts at the first flag, without
// the program's name.
AppOptions::ParseResult Parse(std::vector<std::string_view> arguments) {
    return AppOptions::Parse(arguments);
}

TEST(AppOptions, DefaultsToA450By800WindowAndLeavesTheFrameRateToTheGame) {
    // An empty command line is valid input, not an error.
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.width, 450);
    EXPECT_EQ(parsed.options.height, 800);
    EXPECT_FALSE(parsed.options.fps) << "no rate of its own: the game's config decides";
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FALSE(parsed.options.seconds);
}

TEST(AppOptions, ReadsEveryFlagInBothForms) {
    // Separate and joined values are mixed in one line, so a parser that took one argument too
    // many or too few would misread the flags after it.
    const auto parsed = Parse({"--headless", "--seconds", "2.5", "--frames=7", "--screenshot", "out.png",
                               "--data-dir=/tmp/d", "--device-id", "abc", "--package=/opt/pkg", "--lang",
                               "zh-Hant", "--device-lang=ru_RU.UTF-8", "--fps", "30", "--size", "300x500"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    // The fallback 0 differs from the expected number, so an unset value fails the check instead
    // of being dereferenced.
    EXPECT_DOUBLE_EQ(o.seconds.value_or(0), 2.5);
    EXPECT_EQ(o.frames.value_or(0), 7);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.deviceId, "abc");
    EXPECT_EQ(o.packageDir, "/opt/pkg");
    EXPECT_EQ(o.language, eng::SystemLanguage::ChineseTraditional);
    // A full locale name is accepted here, and so is Russian, which `--lang` refuses in the table
    // of bad values below.
    EXPECT_EQ(o.deviceLanguage, eng::SystemLanguage::Russian);
    EXPECT_EQ(o.fps.value_or(0), 30);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 500);
    EXPECT_TRUE(Parse({"--help"}).options.help);
}

TEST(AppOptions, OpensALevelsGroupInTheTileGame) {
    const auto level = Parse({"--open", "game:12"});
    ASSERT_TRUE(level.ok()) << level.error;
    ASSERT_TRUE(level.options.openGame);
    EXPECT_EQ(level.options.openGame->level, 12);
    // The group may be left out and is then 0: `game:12` gives level 12, group 0, while `game:3:2`
    // gives group 2.
    EXPECT_EQ(level.options.openGame->group, 0);
    const auto group = Parse({"--open=game:3:2"});
    ASSERT_TRUE(group.ok()) << group.error;
    EXPECT_EQ(group.options.openGame->group, 2);
    EXPECT_NE(AppOptions::Usage().find("--open game:L[:G]"), std::string::npos);
}

TEST(AppOptions, OpensALobbyTabByName) {
    const auto skins = Parse({"--open", "tab:SKIN"});
    ASSERT_TRUE(skins.ok()) << skins.error;
    EXPECT_EQ(skins.options.openTab, "SKIN");
    EXPECT_FALSE(Parse({"--open", "tab:skins"}).ok()) << "only the four tab names";
}

TEST(AppOptions, OpensTheBonusStageInALevelsColours) {
    const auto plain = Parse({"--open", "bonus"});
    ASSERT_TRUE(plain.ok()) << plain.error;
    // Without a level the bonus stage takes level 1.
    EXPECT_EQ(plain.options.openBonusLevel, 1);
    const auto level = Parse({"--open=bonus:7"});
    ASSERT_TRUE(level.ok()) << level.error;
    EXPECT_EQ(level.options.openBonusLevel, 7);
    // Opening a game level leaves the bonus level unset, so the two targets stay distinguishable.
    EXPECT_FALSE(Parse({"--open", "game:2"}).options.openBonusLevel);
    EXPECT_NE(AppOptions::Usage().find("--open bonus[:L]"), std::string::npos);
}

TEST(AppOptions, RejectsUnknownFlagsAndBadValuesWithAReason) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view mentions;
    };
    // A value joined to a switch makes the option unknown; a flag at the end of the line lacks its
    // value, whereas `--screenshot=` has one that is empty and therefore bad. Numbers must be used
    // up whole (`5x` fails), and `0x10` is refused as a width of 0.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--headless=yes"}, "unknown option"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "5x"}, "bad value"},
        {{"--seconds", "-1"}, "bad value"},
        {{"--fps", "0"}, "bad value"},
        {{"--size", "300"}, "bad value '300' for --size"},
        {{"--size", "0x10"}, "bad value"},
        {{"--screenshot="}, "bad value"},
        {{"--package"}, "--package needs a value"},
        {{"--lang", "klingon"}, "bad value 'klingon' for --lang"},
        {{"--open", "lobby:1"}, "bad value 'lobby:1' for --open"},
        {{"--open", "game:0"}, "bad value"},
        {{"--open", "game:3:-1"}, "bad value"},
        {{"--open", "game:3:x"}, "bad value"},
        {{"--open", "bonus:"}, "bad value"},
        {{"--open", "bonus:0"}, "bad value"},
        {{"--open", "bonuses"}, "bad value"},
        {{"--open", "game"}, "bad value"},
        {{"--lang", "ru"}, "bad value 'ru' for --lang"}, // the player can only choose one of the nine
        {{"--device-lang", "klingon"}, "bad value 'klingon' for --device-lang"},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.arguments);
        // Labels a failure with the first argument, so a case needs at least one.
        EXPECT_FALSE(parsed.ok()) << c.arguments.front();
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

TEST(AppOptions, HelpListsTheLanguageCodesTheFlagTakes) {
    const std::string usage = AppOptions::Usage();
    std::string codes;
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        // Joins the tags with single spaces in table order; the help must contain that exact run,
        // so a missing or reordered code fails.
        codes += (codes.empty() ? "" : " ") + std::string(language.tag);
        EXPECT_TRUE(Parse({"--lang", language.tag}).ok()) << language.tag;
    }
    EXPECT_NE(usage.find(codes), std::string::npos) << usage;
    EXPECT_NE(usage.find("--device-lang"), std::string::npos);
}

} // namespace
