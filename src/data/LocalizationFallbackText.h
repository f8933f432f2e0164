#pragma once

#include "engine/platform/SystemLanguage.h"

#include <string>

/// The start screen's texts built into the program in the nine interface languages, for the time before
/// the string table is loaded and for when it cannot be: the title, the subtitle, the four reasons the
/// boot can stop, Retry and Quit. Each matches its string-table row word for word.
class LocalizationFallbackText {
public:
    /// The built-in text of a string-table id in a language (languages outside the nine read English);
    /// null when the id has none.
    [[nodiscard]] static const std::string* Find(int nStringTableID_, eng::SystemLanguage language_);
};
