#include "data/LocalizationManager.h"

#include "data/LanguageTable.h"
#include "engine/storage/PreferenceStore.h"
#include "frame/Utility.h"

void LocalizationManager::Initialize(eng::PreferenceStore* prefs_, eng::SystemLanguage deviceLanguage_) {
    _prefs = prefs_;
    const int stored = StoredLanguage();
    if (stored == NOT_CHOSEN) {
        SetCurrentLanuage(deviceLanguage_);
        return;
    }
    _systemLanguage = static_cast<eng::SystemLanguage>(stored);
    Utility::SetGroupSeparator(LanguageTable::Of(_systemLanguage).groupSeparator);
}

void LocalizationManager::SetCurrentLanuage(eng::SystemLanguage language_) {
    _systemLanguage = language_;
    if (_prefs) {
        _prefs->SetInt(LOCAL_LANG, static_cast<int>(language_));
    }
    Utility::SetGroupSeparator(LanguageTable::Of(language_).groupSeparator);
}

eng::SystemLanguage LocalizationManager::GetCurrentLanguage() {
    if (_systemLanguage != eng::SystemLanguage::Unknown) {
        return _systemLanguage;
    }
    if (const int stored = StoredLanguage(); stored != NOT_CHOSEN) {
        return static_cast<eng::SystemLanguage>(stored);
    }
    SetCurrentLanuage(eng::SystemLanguage::English);
    return eng::SystemLanguage::English;
}

void LocalizationManager::Reset() {
    _prefs = nullptr;
    _systemLanguage = eng::SystemLanguage::Unknown;
}

int LocalizationManager::StoredLanguage() const {
    return _prefs ? _prefs->GetInt(LOCAL_LANG, NOT_CHOSEN) : NOT_CHOSEN;
}
