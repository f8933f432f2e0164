#pragma once

#include "engine/platform/SystemLanguage.h"
#include "frame/Singleton.h"

/// Decides the interface language: the player's stored choice, else the device language. The choice is
/// kept in the global preference "localLang" (not per user) as the system-language number; -999 or
/// absent means never chosen. Main thread only.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    /// Stored value for "never chosen".
    static constexpr int NOT_CHOSEN = -999;

    /// Settles the language: the stored one, or else the device's, which is then stored.
    void Initialize();
    /// Makes a language current and stores it; also sets the digit-group separator of numbers.
    void SetCurrentLanguage(eng::SystemLanguage language_);
    /// The current language: the settled one; else the stored one; else English, which is then stored.
    [[nodiscard]] eng::SystemLanguage GetCurrentLanguage();
    /// Forgets the settled language (a reset of the application settles it again).
    void Reset();

private:
    [[nodiscard]] static int StoredLanguage();

    eng::SystemLanguage _systemLanguage = eng::SystemLanguage::Unknown;
};
