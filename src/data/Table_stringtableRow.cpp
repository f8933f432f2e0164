#include "data/Table_stringtableRow.h"

#include "data/LanguageTable.h"
#include "data/LocalizationManager.h"

const std::string& Table_stringtableRow::GetLocalString() const {
    return this->*LanguageTable::Of(LocalizationManager::Instance()->GetCurrentLanguage()).column;
}
