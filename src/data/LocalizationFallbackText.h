#pragma once

#include "engine/platform/SystemLanguage.h"

#include <string>

/// The few texts the start screen needs when the string table itself could not be loaded, built into the
/// program in the nine interface languages (other languages get English).
class LocalizationFallbackText {
public:
    enum class E_Text {
        TABLES_FAILED = 0, // the game data could not be loaded
        RETRY = 1,
        QUIT = 2,
    };

    /// The text in a language.
    [[nodiscard]] static const std::string& Get(E_Text eText_, eng::SystemLanguage language_);
};
