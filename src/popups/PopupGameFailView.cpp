/*
 * Builds the fail popup's tree: question and bonus line at the top, two tall offers side by side,
 * and home and retry below. Offer makes the parts both offers share, and Template then adds what
 * differs, a price for coins and a centred icon for the advertisement. The home and retry pair
 * comes from the retry base's view, which is given the popup as well as the frame.
 */
#include "popups/PopupGameFailView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "popups/PopupGameFail.h"
#include "popups/PopupKit.h"
#include "popups/PopupRetryBaseView.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kFailFrame{620, 660};
constexpr eng::Vector2 kOffer{270, 170};
constexpr float kOfferRow = 0.0f;
constexpr eng::Vector2 kFailButton{270, art::Theme::BUTTON_HEIGHT};
constexpr float kFailButtonRow = -226.0f;
// Works out to 135 + 12 = 147, so the two offers stand 24 apart and end at 282, inside the frame's
// half width of 310.
constexpr float kColumn = kFailButton.x * 0.5f + 12;

/// A tall continue button: its caption above, its price (an icon and an optional amount) below.
eng::Button* Offer(const std::string& strName_, eng::Transform* frame_, art::E_Button kind_, float nX_,
                   art::E_Icon icon_) {
    // The button's own text stays empty because the caption is a separate label that takes a
    // string-table id.
    eng::Button* button = UiFactory::TextButton(strName_, frame_, kind_, "", {nX_, kOfferRow}, kOffer);
    PopupKit::Label("Caption", button->transform(), Table_stringtableRow::CONTINUE, art::Theme::FONT_BUTTON,
                    art::Theme::TEXT_LIGHT, {0, 38}, {kOffer.x - 48, 60});
    PopupKit::Icon("Icon", button->transform(), icon_, {-72, -28}, 60);
    return button;
}

} // namespace

ObjectTemplate PopupGameFailView::Template() {
    return ObjectTemplate::Of<PopupGameFail>("PopupGameFail", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        eng::SceneObject* root = PopupKit::Root("PopupGameFail", parent_, "Frame");
        auto* popup = root->AddComponent<PopupGameFail>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame = PopupKit::Frame("Frame", root->transform(), {0, 0}, kFailFrame)->transform();
        PopupKit::Title(frame, kFailFrame, Row::GAME_OVER);
        PopupKit::Label("Question", frame, Row::CONTINUE_QUESTION, art::Theme::FONT_BODY,
                        art::Theme::TEXT_DARK, {0, 190}, {540, 80});
        // This line's lower edge is at 118 - 30 = 88 and the offers reach up to 85, so there is
        // little room to enlarge either.
        PopupKit::Label("Bonus", frame, Row::PLUS_FIVE_SECONDS, art::Theme::FONT_HEADING,
                        art::Theme::POSITIVE, {0, 118}, {540, 60});

        eng::Button* coin =
            Offer("ButtonCoinContinue", frame, art::E_Button::Primary, -kColumn, art::E_Icon::Coin);
        LocalizationText* price =
            UiFactory::NumberLabel("Price", coin->transform(), "0", art::Theme::FONT_HEADING,
                                   art::Theme::TEXT_LIGHT, {40, -28}, {150, 60});
        // The price box starts at 40 - 75 = -35, just right of the coin icon, which ends at -72 +
        // 30 = -42. Left alignment keeps the number beside the coin.
        price->alignment = eng::TextAnchor::MiddleLeft;
        popup->buttonCoinContinue = coin;
        popup->textContinueCoin = price;
        eng::Button* ad = Offer("ButtonADContinue", frame, art::E_Button::Positive, kColumn, art::E_Icon::Ad);
        // No amount stands beside this icon, so it moves from x -72 to the middle. The lookup
        // depends on the child name given in Offer.
        ad->transform()->Find("Icon")->SetLocalPosition({0, -28, 0});
        popup->buttonADContinue = ad;
        // One group over the button lets Show dim and disable it together with its caption and
        // icon.
        popup->groupADButton = ad->gameObject()->AddComponent<eng::CanvasGroup>();

        PopupRetryBaseView::BuildHomeAndRetry(*popup, frame, kFailButtonRow, kFailButton.x);
        return popup;
    });
}
