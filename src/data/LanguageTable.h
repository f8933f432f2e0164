#pragma once

#include "engine/platform/SystemLanguage.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// The interface languages the game distinguishes and the one place their codes are read and written:
/// for each, the stored number, the code ("zh-Hant"), its font and its digit-group separator. Every
/// other language is served the English column in the bound font for non-English text.
class LanguageTable {
public:
    /// Which font shows a language.
    enum class E_Font {
        ENGLISH = 0, // entry 0 of the bound fonts
        BOUND = 1,   // entry 1 of the bound fonts (Latin and Hangul)
        SYSTEM = 2,  // an operating-system font that covers the language's script
    };

    struct Language {
        /// The stored number ("localLang" holds it; a stored format, never renumbered).
        eng::SystemLanguage code;
        /// The language's code on the command line and for finding its font ("en", "zh-Hant").
        const char* tag;
        E_Font font;
        /// Between digit groups of large numbers ("12,345", "12.345", "12 345").
        const char* groupSeparator;
        /// Characters a font must have to show the language.
        const char* coverageSample;
    };

    static constexpr int COUNT = 9;

    /// The nine languages, in the order of the language popup (English first).
    [[nodiscard]] static const std::array<Language, COUNT>& All();
    /// The entry of a language; languages outside the nine get the English column in the bound font.
    [[nodiscard]] static const Language& Of(eng::SystemLanguage code_);
    /// The place of a language in `All()`, or -1 when it is not one of the nine.
    [[nodiscard]] static int IndexOf(eng::SystemLanguage code_);
    /// The language a code or locale names when it is one of the nine: "ja", "zh-Hant", "zh_TW",
    /// "de_DE.UTF-8" (case ignored); none otherwise.
    [[nodiscard]] static std::optional<eng::SystemLanguage> FromTag(std::string_view text_);
    /// Any language a code or locale names, the nine or another ("ru", "pt_BR.UTF-8"); none when unknown.
    [[nodiscard]] static std::optional<eng::SystemLanguage> FromLocale(std::string_view text_);
};
