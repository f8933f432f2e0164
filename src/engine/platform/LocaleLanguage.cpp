/*
 * Turns locale names into system languages in two stages: the text is cut into lowercase subtags,
 * then the first subtag picks the language. Chinese leaves the table lookup early, because its two
 * variants depend on the later subtags. For the environment, the variables are tried in a fixed
 * order and the first usable text goes through the same mapping. Nothing is cached, so each call
 * reads the environment it is given again.
 */
#include "engine/platform/LocaleLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace eng {

namespace {

using enum SystemLanguage;

// ISO 639-1 codes, with the withdrawn forms older systems still use (iw, in, mo, sh). The C locale is
// English.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
    {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
    {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
    {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
    {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"no", Norwegian},
    {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
    {"ro", Romanian},      {"mo", Romanian},      {"ru", Russian},       {"sh", SerboCroatian},
    {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},
    {"sl", Slovenian},     {"es", Spanish},       {"sv", Swedish},       {"th", Thai},
    {"tr", Turkish},       {"uk", Ukrainian},     {"vi", Vietnamese},    {"c", English},
    {"posix", English},
};

// Region or script subtags that mean traditional characters.
constexpr std::array<std::string_view, 4> kTraditionalChinese{"hant", "tw", "hk", "mo"};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char holding a UTF-8 byte can be.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "zh_Hant_TW.UTF-8@stroke" → {"zh", "hant", "tw"}: the codeset and modifier do not name a language.
std::vector<std::string> Subtags(std::string_view locale) {
    // Without a dot or at sign the search gives npos, and substr then keeps the whole text. A text
    // such as ".UTF-8" leaves nothing, so no subtags come back.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!locale.empty()) {
        const std::size_t end = std::min(locale.find_first_of("_-"), locale.size());
        parts.push_back(Lowercase(locale.substr(0, end)));
        // Steps over the separator too, but not past the end after the last subtag: for "de" end
        // is 2 and the step is 2, not 3.
        locale.remove_prefix(std::min(end + 1, locale.size()));
    }
    return parts;
}

// Needs at least one subtag, since the search starts after the first. That skip also keeps "mo"
// apart: as a region here it means Macau, as a first subtag in the table it means Romanian.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    const bool traditional = std::any_of(subtags.begin() + 1, subtags.end(), [](const std::string& tag) {
        return std::find(kTraditionalChinese.begin(), kTraditionalChinese.end(), tag) !=
               kTraditionalChinese.end();
    });
    return traditional ? ChineseTraditional : ChineseSimplified;
}

} // namespace

SystemLanguage LocaleLanguage::FromLocale(std::string_view locale) {
    const std::vector<std::string> subtags = Subtags(locale);
    if (subtags.empty()) {
        return Unknown;
    }
    if (subtags.front() == "zh") {
        return ChineseVariant(subtags);
    }
    // Only the first subtag is compared, so "pt_BR" and "pt_PT" both give Portuguese.
    const auto found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                    [&](const auto& entry) { return entry.first == subtags.front(); });
    return found != std::end(kCodes) ? found->second : Unknown;
}

std::string LocaleLanguage::LocaleFromEnvironment(const Environment& environment) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment.Get(name);
        // LANGUAGE is a priority list "de:en"; its first non-empty entry counts.
        const std::size_t start = value.find_first_not_of(':');
        if (start != std::string::npos) {
            // For "::de:en" start is 2 and the next colon is at 4, giving "de". With no further
            // colon the count is huge, and substr clamps it to the rest of the text.
            return value.substr(start, value.find(':', start) - start);
        }
    }
    return {};
}

SystemLanguage LocaleLanguage::FromEnvironment(const Environment& environment) {
    const std::string locale = LocaleFromEnvironment(environment);
    // English stands only for an unset locale. One that is set but not in the table, such as
    // "xx_XX", stays Unknown.
    return locale.empty() ? English : FromLocale(locale);
}

} // namespace eng
