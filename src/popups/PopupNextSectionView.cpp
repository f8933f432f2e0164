/*
 * Builds the object tree of the next-section popup when the template is instantiated. The picture
 * sits in the upper half of the frame, the two payment buttons share a row near the bottom, and
 * the description fills whatever height is left between them. Each control the popup works with at
 * run time is stored on its component as it is made; no listener is bound here.
 */
#include "popups/PopupNextSectionView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupKit.h"
#include "popups/PopupNextSection.h"
#include "ui/LocalizationText.h"
#include "ui/art/Theme.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 kNextSectionFrame{620, 640};
constexpr float kNextSectionIconY = 150.0f;
constexpr float kNextSectionIconSize = 150.0f;
constexpr float kNextSectionButtonRow = -236.0f;
constexpr eng::Vector2 kNextSectionButton{270, Theme::BUTTON_HEIGHT};
// Puts the button centres at 270 / 2 + 12 = 147 either side of the middle, which leaves a gap of
// 24 between them. The pair spans 564 of the frame's 620.
constexpr float kNextSectionColumn = kNextSectionButton.x * 0.5f + 12;

} // namespace

ObjectTemplate PopupNextSectionView::Template() {
    return ObjectTemplate::Of<PopupNextSection>("PopupNextSection", [](eng::Transform* parent_) {
        eng::SceneObject* root = PopupKit::Root("PopupNextSection", parent_, "Frame");
        auto* popup = root->AddComponent<PopupNextSection>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kNextSectionFrame)->transform();
        PopupKit::Title(frame, kNextSectionFrame, Row::NEXT_SECTION_TITLE);
        popup->buttonX = PopupKit::CloseButton(frame, kNextSectionFrame);
        PopupKit::Icon("Icon", frame, art::E_Icon::Picture, {0, kNextSectionIconY}, kNextSectionIconSize);
        // The icon's lower edge less a margin of 8: 150 - 75 - 8 = 67. The label is centred
        // between this and descBottom and takes their difference as its height, so moving the icon
        // or the button row resizes the text area too.
        const float descTop = kNextSectionIconY - kNextSectionIconSize * 0.5f - 8;
        const float descBottom = kNextSectionButtonRow + Theme::BUTTON_HEIGHT * 0.5f + 16;
        PopupKit::Label("Desc", frame, Row::NEXT_SECTION_DESC, Theme::FONT_BODY, Theme::TEXT_DARK,
                        {0, (descTop + descBottom) * 0.5f}, {540, descTop - descBottom});

        // No string row is given for the caption (0), so its text object is kept as well as the
        // button, for the popup to fill.
        const PopupKit::LabelledButton coin =
            PopupKit::IconButton("ButtonCoin", frame, art::E_Button::Primary, art::E_Icon::Coin, 0,
                                 {-kNextSectionColumn, kNextSectionButtonRow}, kNextSectionButton);
        popup->buttonCoin = coin.button;
        popup->textCoin = coin.text;
        popup->buttonAD =
            PopupKit::IconButton("ButtonAD", frame, art::E_Button::Positive, art::E_Icon::Ad, Row::UNLOCK,
                                 {kNextSectionColumn, kNextSectionButtonRow}, kNextSectionButton)
                .button;
        return popup;
    });
}
