#pragma once

#include "engine/platform/Environment.h"
#include "engine/platform/SystemLanguage.h"

#include <string_view>

namespace eng {

/// Maps locale names and language codes to system languages.
class LocaleLanguage {
public:
    /// The language of a locale name or code: "de_DE.UTF-8", "pt-BR", "zh_TW", "zh-Hant", "sr@latin".
    /// "C" and "POSIX" are English; Chinese is Traditional for TW, HK, MO or the Hant script and Simplified
    /// otherwise; anything unrecognised is Unknown.
    [[nodiscard]] static SystemLanguage FromLocale(std::string_view locale);
    /// The first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG, mapped as above;
    /// English when none is set (the C locale).
    [[nodiscard]] static SystemLanguage FromEnvironment(const Environment& environment);
    /// The locale text FromEnvironment reads; empty when none is set.
    [[nodiscard]] static std::string LocaleFromEnvironment(const Environment& environment);
};

} // namespace eng
