#include "ui/LocalizationText.h"

#include "data/FontManager.h"
#include "data/TableManager.h"
#include "frame/Debug.h"
#include "frame/YieldInstructionCache.h"

void LocalizationText::SetText(std::string text_) {
    if (stringTableID != 0) {
        Debug::LogError(name() + " set stringTableId");
        return;
    }
    eng::Text::SetText(std::move(text_));
}

void LocalizationText::OnEnable() {
    eng::Text::OnEnable();
    if (FontManager::HasInstance() && _nFontListener == 0) {
        eng::Ref<LocalizationText> self(this);
        _nFontListener = FontManager::Instance()->AddFontListener([self] {
            if (self && self->eFontType == E_FontType::LOCALIZATION) {
                self->LocalizationLanguage();
            }
        });
    }
    LocalizationLanguage();
}

void LocalizationText::OnDisable() {
    if (_nFontListener != 0 && FontManager::HasInstance()) {
        FontManager::Instance()->RemoveFontListener(_nFontListener);
    }
    _nFontListener = 0;
    eng::Text::OnDisable();
}

void LocalizationText::LocalizationLanguage() {
    if (IsReady()) {
        SetFontAndText();
        return;
    }
    if (!_waitRoutine.IsRunning()) {
        _waitRoutine = StartRoutine(WaitForTables());
    }
}

void LocalizationText::SetFontAndText() {
    FontManager& fonts = *FontManager::Instance();
    if (eFontType == E_FontType::SYSTEM) {
        SetFont(fonts.systemFont());
    } else if (eFontType == E_FontType::LOCALIZATION && fonts.currentFont && fonts.currentFont != font()) {
        SetFont(fonts.currentFont);
    }
    if (stringTableID == 0) {
        return;
    }
    if (const Table_stringtableRow* row =
            TableManager::Instance()->Get<Table_stringtableRow>(stringTableID)) {
        eng::Text::SetText(row->GetLocalString());
    }
}

bool LocalizationText::IsReady() {
    return FontManager::HasInstance() && TableManager::HasInstance() &&
           TableManager::Instance()->Table<Table_stringtableRow>() != nullptr;
}

eng::Routine LocalizationText::WaitForTables() {
    do {
        co_await YieldInstructionCache::WaitForSeconds(WAIT_SECONDS);
    } while (!IsReady());
    SetFontAndText();
}
