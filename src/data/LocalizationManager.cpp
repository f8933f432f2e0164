/*
 * Keeps the language in memory, the stored preference and the digit-group separator in step.
 * Unknown in memory means that nothing is settled yet, the state Reset returns to while leaving
 * the preference stored.
 */
#include "data/LocalizationManager.h"

#include "data/LanguageTable.h"
#include "data/PlayerPrefsManager.h"
#include "engine/platform/Platform.h"
#include "frame/Utility.h"

void LocalizationManager::Initialize() {
    const int stored = StoredLanguage();
    if (stored == NOT_CHOSEN) {
        SetCurrentLanguage(eng::Platform::systemLanguage());
        return;
    }
    // Set directly, not through SetCurrentLanguage, because the value came from the store and
    // needs no second write.
    _systemLanguage = static_cast<eng::SystemLanguage>(stored);
    Utility::SetGroupSeparator(LanguageTable::Of(_systemLanguage).groupSeparator);
}

void LocalizationManager::SetCurrentLanguage(eng::SystemLanguage language_) {
    _systemLanguage = language_;
    PlayerPrefsManager::Store().SetInt(PlayerPrefsManager::LOCAL_LANG, static_cast<int>(language_));
    Utility::SetGroupSeparator(LanguageTable::Of(language_).groupSeparator);
}

eng::SystemLanguage LocalizationManager::GetCurrentLanguage() {
    if (_systemLanguage != eng::SystemLanguage::Unknown) {
        return _systemLanguage;
    }
    // This path leaves the member and the separator untouched, so the store is read again on the
    // next call.
    if (const int stored = StoredLanguage(); stored != NOT_CHOSEN) {
        return static_cast<eng::SystemLanguage>(stored);
    }
    SetCurrentLanguage(eng::SystemLanguage::English);
    return eng::SystemLanguage::English;
}

void LocalizationManager::Reset() {
    _systemLanguage = eng::SystemLanguage::Unknown;
}

int LocalizationManager::StoredLanguage() {
    return PlayerPrefsManager::Store().GetInt(PlayerPrefsManager::LOCAL_LANG, NOT_CHOSEN);
}
