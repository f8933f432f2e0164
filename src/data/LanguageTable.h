#pragma once

#include "engine/platform/SystemLanguage.h"

#include <array>
#include <string>

/// The interface languages the game distinguishes: for each, its string-table column, the font that
/// shows it, its fontconfig language and its digit-group separator. Every other language is served the
/// English column in the bound font for non-English text.
class LanguageTable {
public:
    /// Which font shows a language.
    enum class E_Font {
        ENGLISH = 0, // entry 0 of the bound fonts
        BOUND = 1,   // entry 1 of the bound fonts (Latin and Hangul)
        SYSTEM = 2,  // an operating-system font that covers the language's script
    };

    struct Language {
        eng::SystemLanguage code;
        /// The language as fontconfig names it ("zh-tw").
        const char* fontLanguage;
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
};
