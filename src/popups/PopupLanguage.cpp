/*
 * Each button index doubles as an index into LanguageTable, so buttons, marks and table share one
 * order. The current language is held by LocalizationManager, not here: GetIndex looks it up each
 * time, and SetSelectImage turns the answer into the one visible mark.
 */
#include "popups/PopupLanguage.h"

#include "data/FontManager.h"
#include "data/LanguageTable.h"
#include "data/LocalizationManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"

void PopupLanguage::NexoAwake() {
    buttonClose->AddListener(BindRef(this, &PopupLanguage::OnClickClose));
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        arrButtonLanguage[static_cast<std::size_t>(i)]->AddListener(
            BindRef(this, [i](PopupLanguage& self_) { self_.OnClickLanguage(i); }));
    }
}

void PopupLanguage::Show() {
    AnimatorPopup::Show();
    // The language may have changed since the last opening, so the marks are set again each time.
    SetSelectImage();
}

int PopupLanguage::GetIndex() {
    const int index = LanguageTable::IndexOf(LocalizationManager::Instance()->GetCurrentLanguage());
    return index < 0 ? 0 : index;
}

void PopupLanguage::SetSelectImage() {
    for (const eng::Ref<eng::SceneObject>& mark : arrImageSelect) {
        mark->SetActive(false);
    }
    arrImageSelect[static_cast<std::size_t>(GetIndex())]->SetActive(true);
}

void PopupLanguage::OnClickLanguage(int nIndex_) {
    LocalizationManager& localization = *LocalizationManager::Instance();
    const eng::SystemLanguage language = nIndex_ >= 0 && nIndex_ < LANGUAGE_COUNT
                                             ? LanguageTable::All()[static_cast<std::size_t>(nIndex_)].code
                                             : localization.GetCurrentLanguage();
    // This comes before the font and mark updates, since both depend on the current language.
    localization.SetCurrentLanguage(language);
    // Picks the language's font and refreshes every localized label that is on screen.
    FontManager::Instance()->Initialize();
    SetSelectImage();
}

void PopupLanguage::OnClickClose() {
    Hide();
}
