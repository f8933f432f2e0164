/*
 * Pins down the table of the nine supported languages: their order, their tags, the numbers saved
 * for them and how tags and locale strings are read. The expected values are written out instead
 * of being taken from the table, so an accidental change to a stored number or to the order fails
 * here.
 */
#include "data/LanguageTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::SystemLanguage;

TEST(LanguageTable, EachCodeNamesItsLanguageAndTheStoredNumbersStay) {
    // "localLang" holds these numbers: a stored format that must never move.
    const struct {
        const char* tag;
        int stored;
    } expected[] = {{"en", 10}, {"ko", 23}, {"ja", 22}, {"zh-Hant", 41}, {"zh-Hans", 40},
                    {"th", 36}, {"es", 34}, {"de", 15}, {"fr", 14}};
    // Has to hold before the loop, which reads both lists by the same index.
    ASSERT_EQ(std::size(expected), LanguageTable::All().size());
    std::set<std::string> tags;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const LanguageTable::Language& language = LanguageTable::All()[i];
        EXPECT_STREQ(language.tag, expected[i].tag);
        EXPECT_EQ(static_cast<int>(language.code), expected[i].stored) << language.tag;
        EXPECT_EQ(LanguageTable::FromTag(language.tag), language.code) << language.tag;
        EXPECT_EQ(LanguageTable::IndexOf(language.code), static_cast<int>(i));
        tags.insert(language.tag);
    }
    // A repeated tag would collapse in the set and leave it smaller than the table.
    EXPECT_EQ(tags.size(), LanguageTable::All().size());
}

// Case, an underscore in place of a hyphen, and a region or encoding suffix do not matter:
// "de_DE.UTF-8" reads as German. "ru" shows the difference between the two readers: FromLocale()
// knows Russian, while FromTag() gives nothing because it is not one of the nine. "zh" without a
// script or region means Simplified.
TEST(LanguageTable, ReadsCodesAndLocalesAndTellsTheNineFromTheRest) {
    const struct {
        const char* text;
        std::optional<SystemLanguage> tag;    // one of the nine
        std::optional<SystemLanguage> locale; // any language
    } cases[] = {
        {"ja", SystemLanguage::Japanese, SystemLanguage::Japanese},
        {"JA", SystemLanguage::Japanese, SystemLanguage::Japanese},
        {"zh-Hant", SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional},
        {"zh_TW", SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified},
        {"de_DE.UTF-8", SystemLanguage::German, SystemLanguage::German},
        {"ru", std::nullopt, SystemLanguage::Russian},
        {"pt_BR.UTF-8", std::nullopt, SystemLanguage::Portuguese},
        {"klingon", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageTable::FromTag(c.text), c.tag) << c.text;
        EXPECT_EQ(LanguageTable::FromLocale(c.text), c.locale) << c.text;
    }
}

TEST(LanguageTable, ALanguageOutsideTheNineIsServedLikeEnglishInTheBoundFont) {
    const LanguageTable::Language& russian = LanguageTable::Of(SystemLanguage::Russian);
    // Of() answers with the English entry, so the index of -1 is how a caller learns that the
    // language has none of its own.
    EXPECT_EQ(LanguageTable::IndexOf(SystemLanguage::Russian), -1);
    EXPECT_STREQ(russian.tag, "en");
    EXPECT_EQ(russian.font, LanguageTable::E_Font::BOUND);
    EXPECT_STREQ(russian.groupSeparator, ",");
}

} // namespace
