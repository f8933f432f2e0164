/*
 * Answers language queries from one constant table searched by language code. IndexOf does the
 * search; Of turns a miss into a fallback entry, while FromTag turns it into no language. Locale
 * text is first parsed by the platform and then checked against the table.
 */
#include "data/LanguageTable.h"

#include "engine/platform/LocaleLanguage.h"

#include <algorithm>

namespace {

using eng::SystemLanguage;
using Font = LanguageTable::E_Font;

// French groups digits with a space; a no-break one keeps a number on one line.
constexpr const char* kFrenchSeparator = "\u00A0";

// IndexOf returns positions in this array, so moving a row changes the index of its language.
// COUNT has to match the rows: with too few, the remaining entries would hold null strings.
const std::array<LanguageTable::Language, LanguageTable::COUNT> kLanguages{{
    {SystemLanguage::English, "en", Font::ENGLISH, ",", "Aa"},
    {SystemLanguage::Korean, "ko", Font::BOUND, ",", "한국어"},
    {SystemLanguage::Japanese, "ja", Font::SYSTEM, ",", "ひらがなカタカナ漢字"},
    {SystemLanguage::ChineseTraditional, "zh-Hant", Font::SYSTEM, ",", "繁體中文"},
    {SystemLanguage::ChineseSimplified, "zh-Hans", Font::SYSTEM, ",", "简体中文"},
    {SystemLanguage::Thai, "th", Font::SYSTEM, ",", "ภาษาไทย"},
    {SystemLanguage::Spanish, "es", Font::BOUND, ".", "¡Español!"},
    {SystemLanguage::German, "de", Font::BOUND, ".", "Größe"},
    {SystemLanguage::French, "fr", Font::BOUND, kFrenchSeparator, "Français œ"},
}};

// Kept outside the array so that Of can return it while IndexOf still reports -1 for such a
// language.
const LanguageTable::Language kOther{SystemLanguage::Unknown, "en", Font::BOUND, ",", "Aa"};

} // namespace

const std::array<LanguageTable::Language, LanguageTable::COUNT>& LanguageTable::All() {
    return kLanguages;
}

int LanguageTable::IndexOf(eng::SystemLanguage code_) {
    const auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                                 [code_](const Language& language) { return language.code == code_; });
    return it == kLanguages.end() ? -1 : static_cast<int>(it - kLanguages.begin());
}

const LanguageTable::Language& LanguageTable::Of(eng::SystemLanguage code_) {
    const int index = IndexOf(code_);
    return index < 0 ? kOther : kLanguages[static_cast<std::size_t>(index)];
}

std::optional<eng::SystemLanguage> LanguageTable::FromTag(std::string_view text_) {
    const std::optional<eng::SystemLanguage> language = FromLocale(text_);
    // A locale can name a real language that has no row: "ru" passes FromLocale, gets index -1
    // here and yields none.
    return language && IndexOf(*language) >= 0 ? language : std::nullopt;
}

std::optional<eng::SystemLanguage> LanguageTable::FromLocale(std::string_view text_) {
    // The platform reads locale names ("zh_Hant_TW.UTF-8") the same way for the device's language.
    const eng::SystemLanguage language = eng::LocaleLanguage::FromLocale(text_);
    return language == SystemLanguage::Unknown ? std::nullopt : std::optional(language);
}
