/*
 * Picks the column of a text row by language. `GetLocalString` asks the localization manager for
 * the current language and hands it to `GetText`; both return references into the row, which last
 * only as long as the row does.
 */
#include "data/Table_stringtableRow.h"

#include "data/LocalizationManager.h"

const std::string& Table_stringtableRow::GetLocalString() const {
    return GetText(LocalizationManager::Instance()->GetCurrentLanguage());
}

const std::string& Table_stringtableRow::GetText(eng::SystemLanguage language_) const {
    using eng::SystemLanguage;
    switch (language_) {
    case SystemLanguage::Korean:
        return Korean;
    case SystemLanguage::Japanese:
        return Japanese;
    case SystemLanguage::ChineseTraditional:
        return ChineseTraditional;
    case SystemLanguage::ChineseSimplified:
        return ChineseSimplified;
    case SystemLanguage::Thai:
        return Thai;
    case SystemLanguage::Spanish:
        return Spanish;
    case SystemLanguage::German:
        return German;
    case SystemLanguage::French:
        return French;
    // English has no case of its own and lands here.
    default:
        return English;
    }
}
