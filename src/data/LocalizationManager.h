#pragma once

#include "engine/platform/SystemLanguage.h"
#include "frame/Singleton.h"

namespace eng {
class PreferenceStore;
}

/// Decides the interface language: the player's stored choice, else the device language. The choice is
/// kept in the global preference "localLang" (not per user) as the system-language number; -999 or
/// absent means never chosen. Main thread only.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    /// Global preference key of the chosen language.
    static constexpr const char* LOCAL_LANG = "localLang";
    /// Stored value for "never chosen".
    static constexpr int NOT_CHOSEN = -999;

    /// Binds the preference store (not owned; it must outlive its use, or `Reset` first) and settles the
    /// language: the stored one, or else the device's, which is then stored.
    void Initialize(eng::PreferenceStore* prefs_, eng::SystemLanguage deviceLanguage_);
    /// Makes a language current and stores it; also sets the digit-group separator of numbers.
    void SetCurrentLanuage(eng::SystemLanguage language_);
    /// The current language: the settled one; else the stored one; else English, which is then stored.
    [[nodiscard]] eng::SystemLanguage GetCurrentLanguage();
    /// Forgets the store and the language (before the store goes away).
    void Reset();

private:
    [[nodiscard]] int StoredLanguage() const;

    eng::SystemLanguage _systemLanguage = eng::SystemLanguage::Unknown;
    eng::PreferenceStore* _prefs = nullptr;
};
