/*
 * Builds the bonus clear popup's objects in a lambda handed to ObjectTemplate::Of, which returns
 * the finished popup component. The component goes on the root first, so that the coin icon, the
 * two number labels and the two buttons can be stored in its fields as each is made. The numbers
 * start as placeholders, "0" and "+0".
 */
#include "popups/PopupShowerGameClearView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "popups/PopupKit.h"
#include "popups/PopupShowerGameClear.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kShowerClearFrame{620, 720};
constexpr eng::Vector2 kShowerClearButton{440, art::Theme::BUTTON_HEIGHT};

} // namespace

ObjectTemplate PopupShowerGameClearView::Template() {
    return ObjectTemplate::Of<PopupShowerGameClear>("PopupShowerGameClear", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        eng::SceneObject* root = PopupKit::Root("PopupShowerGameClear", parent_, "Frame");
        auto* popup = root->AddComponent<PopupShowerGameClear>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kShowerClearFrame)->transform();
        PopupKit::Title(frame, kShowerClearFrame, Row::BONUS_CLEAR_TITLE);

        PopupKit::Label("Earned", frame, Row::COINS_EARNED, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                        {0, 196}, {520, 48});
        // The inset is only a backdrop for the count, so it takes no presses.
        UiFactory::Picture("Inset", frame, art::UiSprites::PanelInset(), {0, 92}, {420, 140})->raycastTarget =
            false;
        // Icon and count share the inset's row without touching: the icon, 112 wide around x -120,
        // ends at -64, and the count, 220 wide around x 50, starts at -60.
        popup->transIcon = PopupKit::Icon("Coin", frame, art::E_Icon::Coin, {-120, 92}, 112)->transform();
        popup->textCoin = UiFactory::NumberLabel("Count", frame, "0", art::Theme::FONT_TITLE,
                                                 art::Theme::TEXT_DARK, {50, 92}, {220, 90});

        const PopupKit::LabelledButton ad = PopupKit::Button("ButtonAD", frame, art::E_Button::Positive,
                                                             Row::DOUBLE_COINS, {0, -86}, kShowerClearButton);
        // The label is narrowed and shifted left to leave room for the amount: it ends at x 120,
        // while the amount, 90 wide around 172, runs from 127 to 217, inside the button's half
        // width of 220.
        ad.text->transform()->SetLocalPosition({-20, 4});
        ad.text->transform()->SetSizeDelta({280, 60});
        PopupKit::Icon("Ad", ad.button->transform(), art::E_Icon::Ad, {-180, 4}, 64);
        popup->textADCoin =
            UiFactory::NumberLabel("ADCoin", ad.button->transform(), "+0", art::Theme::FONT_BODY,
                                   art::Theme::TEXT_LIGHT, {172, 4}, {90, 50});
        popup->buttonAD = ad.button;
        popup->buttonOK = PopupKit::Button("ButtonOK", frame, art::E_Button::Primary, Row::OK, {0, -216},
                                           kShowerClearButton)
                              .button;
        return popup;
    });
}
