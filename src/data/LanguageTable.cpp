#include "data/LanguageTable.h"

#include <algorithm>

namespace {

using eng::SystemLanguage;
using Font = LanguageTable::E_Font;
using Row = Table_stringtableRow;

// French groups digits with a space; a no-break one keeps a number on one line.
constexpr const char* kFrenchSeparator = "\u00A0";

const std::array<LanguageTable::Language, LanguageTable::COUNT> kLanguages{{
    {SystemLanguage::English, &Row::English, "en", Font::ENGLISH, ","},
    {SystemLanguage::Korean, &Row::Korean, "ko", Font::BOUND, ","},
    {SystemLanguage::Japanese, &Row::Japanese, "ja", Font::SYSTEM, ","},
    {SystemLanguage::ChineseTraditional, &Row::ChineseTraditional, "zh-tw", Font::SYSTEM, ","},
    {SystemLanguage::ChineseSimplified, &Row::ChineseSimplified, "zh-cn", Font::SYSTEM, ","},
    {SystemLanguage::Thai, &Row::Thai, "th", Font::SYSTEM, ","},
    {SystemLanguage::Spanish, &Row::Spanish, "es", Font::BOUND, "."},
    {SystemLanguage::German, &Row::German, "de", Font::BOUND, "."},
    {SystemLanguage::French, &Row::French, "fr", Font::BOUND, kFrenchSeparator},
}};

const LanguageTable::Language kOther{SystemLanguage::Unknown, &Row::English, "en", Font::BOUND, ","};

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
    return index < 0 ? kOther : kLanguages[index];
}
