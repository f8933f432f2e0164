/*
 * Keeps a label's font and text in step with the language. Enabling the label, giving it a new id
 * while active, or a call from its font listener leads to LocalizationLanguage. That fills the
 * label at once when IsReady holds; otherwise it starts a routine that keeps checking and then
 * calls SetFontAndText. The listener key is held from enabling to disabling, so a label registers
 * once at a time.
 */
#include "ui/LocalizationText.h"

#include "data/FontManager.h"
#include "data/LocalizationFallbackText.h"
#include "data/LocalizationManager.h"
#include "data/TableManager.h"
#include "frame/Debug.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"

void LocalizationText::SetText(std::string text_) {
    if (stringTableID != 0) {
        Debug::LogError(name() + " set stringTableId");
        return;
    }
    eng::Text::SetText(std::move(text_));
}

void LocalizationText::SetStringTableID(int nStringTableID_, std::vector<std::string> listArgument_) {
    stringTableID = nStringTableID_;
    _listArgument = std::move(listArgument_);
    // An inactive label just stores the id and arguments; OnEnable fills it later.
    if (isActiveAndEnabled()) {
        LocalizationLanguage();
    }
}

void LocalizationText::OnEnable() {
    eng::Text::OnEnable();
    ListenForFonts();
    LocalizationLanguage();
}

void LocalizationText::ListenForFonts() {
    if (_nFontListener != 0 || !FontManager::HasInstance() || !isActiveAndEnabled()) {
        return;
    }
    // The listener tests this reference before use, so a call after the label is gone does
    // nothing.
    eng::Ref<LocalizationText> self(this);
    _nFontListener = FontManager::Instance()->AddFontListener([self] {
        if (self && self->eFontType == E_FontType::LOCALIZATION) {
            self->LocalizationLanguage();
        }
    });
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
    // A routine already waiting reads the id when it finishes, so a second one is not needed.
    if (!_waitRoutine.IsRunning()) {
        _waitRoutine = StartRoutine(WaitForTables());
    }
}

void LocalizationText::SetFontAndText() {
    // A label enabled before the font manager existed starts following it now.
    ListenForFonts();
    FontManager& fonts = *FontManager::Instance();
    // Starting from the font in place means a STATIC label keeps it and SetFont is skipped.
    eng::FontPtr chosen = font();
    if (eFontType == E_FontType::SYSTEM) {
        chosen = fonts.systemFont();
    } else if (eFontType == E_FontType::LOCALIZATION && fonts.currentFont) {
        chosen = fonts.currentFont;
    }
    if (chosen != font()) {
        SetFont(std::move(chosen));
    }
    if (stringTableID == 0) {
        return;
    }
    if (const std::string* text = LocalText()) {
        // The base setter is called directly because this class's own SetText refuses a label with
        // an id.
        eng::Text::SetText(_listArgument.empty() ? *text : Utility::Format(*text, _listArgument));
    }
}

const std::string* LocalizationText::LocalText() const {
    if (IsStringTableLoaded()) {
        const Table_stringtableRow* row = TableManager::Instance()->Get<Table_stringtableRow>(stringTableID);
        return row ? &row->GetLocalString() : nullptr;
    }
    return LocalizationFallbackText::Find(stringTableID,
                                          LocalizationManager::Instance()->GetCurrentLanguage());
}

bool LocalizationText::IsStringTableLoaded() {
    return TableManager::HasInstance() && TableManager::Instance()->Table<Table_stringtableRow>() != nullptr;
}

bool LocalizationText::IsReady() const {
    // The font manager's font is set right after the language is settled, so the language is known.
    if (!FontManager::HasInstance() || !FontManager::Instance()->currentFont) {
        return false;
    }
    // Built-in text is looked up by its English entry here, whatever the current language is.
    return stringTableID == 0 || IsStringTableLoaded() ||
           LocalizationFallbackText::Find(stringTableID, eng::SystemLanguage::English) != nullptr;
}

eng::Routine LocalizationText::WaitForTables() {
    // The wait comes before the first check because the caller has just found the label not ready.
    do {
        co_await YieldInstructionCache::WaitForSeconds(WAIT_SECONDS);
    } while (!IsReady());
    SetFontAndText();
}
