/*
 * Looks fonts up by language code and by family name in the shared library instance and compares
 * the results by pointer or family name. The expectations name real families, so the tests need
 * DejaVu Sans, Noto Sans CJK and Loma installed.
 */
#include "engine/text/FontLibrary.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::FontLibrary;

TEST(FontLibrary, FindsTheFaceThatCoversEachLanguage) {
    // The regional faces of the Noto CJK collection share one file; the face index tells them apart.
    struct Case {
        const char* language;
        const char* family;
    };
    for (const Case& c :
         {Case{"ko", "Noto Sans CJK KR"}, Case{"ja", "Noto Sans CJK JP"}, Case{"zh-cn", "Noto Sans CJK SC"},
          Case{"zh-Hant", "Noto Sans CJK TC"}, Case{"zh_TW", "Noto Sans CJK TC"}, Case{"th", "Loma"}}) {
        const eng::FontPtr font = FontLibrary::Instance().FindForLanguage(c.language);
        ASSERT_NE(font, nullptr) << c.language;
        EXPECT_EQ(font->FamilyName(), c.family) << c.language;
    }
    // No family is pinned for the Latin languages; accented letters only have to measure wider
    // than nothing.
    for (const char* latin : {"en", "de", "fr", "es"}) {
        const eng::FontPtr font = FontLibrary::Instance().FindForLanguage(latin);
        ASSERT_NE(font, nullptr) << latin;
        EXPECT_GT(font->MeasureWidth("ßéñçàü", 20), 0) << latin;
    }
}

TEST(FontLibrary, HandsOutOneFontPerFace) {
    FontLibrary& library = FontLibrary::Instance();
    // The region is dropped for Korean, so both codes must give the very same object. Korean and
    // Japanese must differ although their faces share a file.
    EXPECT_EQ(library.FindForLanguage("ko"), library.FindForLanguage("ko_KR"));
    EXPECT_NE(library.FindForLanguage("ko"), library.FindForLanguage("ja"));
    const eng::FontPtr byName = library.LoadFamily("dejavu sans");
    ASSERT_NE(byName, nullptr);
    // The font reports its own spelling, not the lower-case name it was requested by.
    EXPECT_EQ(byName->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(byName, library.LoadFamily("DejaVu Sans"));
    const eng::FontPtr bold = library.LoadFamily("DejaVu Sans", true);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, byName);
}

TEST(FontLibrary, ListsInstalledFamiliesSortedOnce) {
    const std::vector<std::string> families = FontLibrary::Instance().InstalledFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    // Equal names stand next to each other in a sorted list, so finding no equal neighbours proves
    // there are no duplicates. The binary search below relies on the same order.
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
    for (const char* expected : {"DejaVu Sans", "Noto Sans CJK KR", "Loma"}) {
        EXPECT_TRUE(std::binary_search(families.begin(), families.end(), std::string(expected))) << expected;
    }
}

TEST(FontLibrary, MissingFamiliesAndUnknownLanguagesAreLoggedAndEmpty) {
    eng::LogCapture log;
    EXPECT_EQ(FontLibrary::Instance().LoadFamily("No Such Family 42"), nullptr);
    EXPECT_EQ(FontLibrary::Instance().FindForLanguage("qq-zz"), nullptr);
    // One error for each of the two failed lookups, no more.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("No Such Family 42"));
}

TEST(FontLibrary, NormalisesLanguageCodes) {
    // Script subtags become regions and bare "zh" becomes "zh-cn". Chinese keeps its region, as in
    // "zh-hk", while "pt_BR" is cut to "pt".
    for (const auto& [given, expected] :
         {std::pair{"zh-Hans", "zh-cn"}, std::pair{"zh", "zh-cn"}, std::pair{"zh_Hant", "zh-tw"},
          std::pair{"KO", "ko"}, std::pair{"pt_BR", "pt"}, std::pair{"zh-HK", "zh-hk"}}) {
        EXPECT_EQ(FontLibrary::NormalizeLanguage(given), expected) << given;
    }
}

} // namespace
