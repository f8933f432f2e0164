/*
 * Checks the two steps that choose the language: FromLocale turns a locale name into a
 * SystemLanguage number, and FromEnvironment picks the variable that supplies the name.
 */
#include "engine/platform/LocaleLanguage.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LocaleLanguage, LocaleNamesMapToSystemLanguageNumbers) {
    // For Chinese the region or script decides: zh alone, CN, SG and Hans give 40, while TW, HK
    // and Hant give 41, in either letter case. Unknown names and the empty one give 42.
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 10},
        {"C", 10},
        {"C.UTF-8", 10},
        {"POSIX", 10},
        {"de_DE", 15},
        {"de", 15},
        {"fr_CA.UTF-8", 14},
        {"ko_KR.UTF-8", 23},
        {"ja_JP.eucJP", 22},
        {"th_TH", 36},
        {"pt-BR", 28},
        {"es_ES@euro", 34},
        {"nb_NO", 26},
        {"he_IL", 17},
        {"iw", 17},
        {"sr_RS@latin", 31},
        {"ru_RU", 30},
        {"vi", 39},
        {"af_ZA", 0},
        {"uk_UA", 38},
        {"zh", 40},
        {"zh_CN.UTF-8", 40},
        {"zh_SG", 40},
        {"zh-Hans", 40},
        {"zh_TW.UTF-8", 41},
        {"zh_HK", 41},
        {"zh-Hant", 41},
        {"zh-Hant-TW", 41},
        {"ZH_tw", 41},
        {"xx_YY", 42},
        {"", 42},
        {"tlh", 42},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(static_cast<int>(LocaleLanguage::FromLocale(locale)), expected) << locale;
    }
}

TEST(LocaleLanguage, EnvironmentPrecedence) {
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        SystemLanguage expected;
    };
    // LANGUAGE comes first and is a colon list whose first non-empty entry counts, so :ko:en gives
    // Korean. An empty LANGUAGE is passed over. With nothing set the answer is English, though
    // FromLocale gives 42 for an empty name.
    const Case cases[] = {
        {{{"LANGUAGE", "de:en"}, {"LC_ALL", "fr_FR"}, {"LANG", "ja_JP"}}, SystemLanguage::German},
        {{{"LANGUAGE", ":ko:en"}, {"LANG", "ja_JP"}}, SystemLanguage::Korean},
        {{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "ja_JP"}}, SystemLanguage::French},
        {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "ja_JP"}}, SystemLanguage::ChineseTraditional},
        {{{"LANG", "it_IT.UTF-8"}}, SystemLanguage::Italian},
        {{{"LANG", "C.UTF-8"}}, SystemLanguage::English},
        {{}, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocaleLanguage::FromEnvironment(Environment::FromVariables(c.variables)), c.expected);
    }
}

} // namespace
} // namespace eng
