/*
 * A single loop builds the language rows, and its index ties together the table entry, the caption
 * id, the button and the mark. PopupLanguage uses the same index when a button is pressed, so the
 * order must match LanguageTable. The view does not ask which language is current: nothing hides a
 * mark here, and PopupLanguage::SetSelectImage leaves one on when the popup is shown.
 */
#include "popups/PopupLanguageView.h"

#include "data/FontManager.h"
#include "data/LanguageTable.h"
#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "popups/PopupKit.h"
#include "popups/PopupLanguage.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kLanguageFrame{640, 1100};
constexpr eng::Vector2 kLanguageButton{500, 88};
constexpr float kFirstRow = 400.0f;
// Buttons 88 high at a step of 100 leave 12 between them; the nine rows run from 400 down to -400.
constexpr float kRowStep = 100.0f;

} // namespace

ObjectTemplate PopupLanguageView::Template() {
    return ObjectTemplate::Of<PopupLanguage>("PopupLanguage", [](eng::Transform* parent_) {
        eng::SceneObject* root = PopupKit::Root("PopupLanguage", parent_, "Frame");
        auto* popup = root->AddComponent<PopupLanguage>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kLanguageFrame)->transform();
        PopupKit::Title(frame, kLanguageFrame, Table_stringtableRow::LANGUAGE);
        // With half sizes of 320 and 550 this gives (-258, 540), so the globe, 92 in size,
        // straddles the frame's top edge.
        PopupKit::Icon("Globe", frame, art::E_Icon::Globe,
                       {-kLanguageFrame.x * 0.5f + 62, kLanguageFrame.y * 0.5f - 10}, 92);
        popup->buttonClose = PopupKit::CloseButton(frame, kLanguageFrame);

        for (int i = 0; i < PopupLanguage::LANGUAGE_COUNT; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const LanguageTable::Language& language = LanguageTable::All()[index];
            const float row = kFirstRow - kRowStep * static_cast<float>(i);
            const PopupKit::LabelledButton made =
                PopupKit::Button("Language" + std::to_string(i), frame, art::E_Button::Secondary,
                                 Table_stringtableRow::LanguageNameId(i), {0, row}, kLanguageButton);
            // Each name shows in its own script, whatever the current language.
            made.text->eFontType = LocalizationText::E_FontType::STATIC;
            made.text->SetFont(FontManager::Instance()->GetFontForLanguage(language.code));
            popup->arrButtonLanguage[index] = made.button;

            eng::SceneObject* mark =
                UiFactory::Node("Select", made.button->transform(), {0, 0}, kLanguageButton);
            // The ring is 520 by 108, reaching 10 past the button on each side and so staying
            // within the gap of 12. It is left out of hit tests so that presses go to the button.
            UiFactory::Picture("Frame", mark->transform(), art::Icons::Get(art::E_Icon::SelectionFrame),
                               {0, 0}, kLanguageButton + eng::Vector2{20, 20})
                ->raycastTarget = false;
            PopupKit::Icon("Check", mark->transform(), art::E_Icon::Check, {kLanguageButton.x * 0.5f - 44, 4},
                           56);
            popup->arrImageSelect[index] = mark;
        }
        return popup;
    });
}
