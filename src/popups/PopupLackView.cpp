/*
 * One template builds both layouts inside one frame and hands their objects to the PopupLack
 * fields. BuildLayout makes what the two share, and the heart layout gets its ad button in
 * addition. Positions count from the centre with y upwards. The message box is derived from the
 * edges of its neighbours, so moving the icon or a button row resizes the text area with it.
 */
#include "popups/PopupLackView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupKit.h"
#include "popups/PopupLack.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 kLackFrame{620, 700};
constexpr float kIconY = 168.0f;
constexpr float kIconSize = 150.0f;
constexpr float kDescWidth = 540.0f;
// Lower edge of the icon less a gap of 8: 168 - 75 - 8 = 85.
constexpr float kDescTop = kIconY - kIconSize * 0.5f - 8;
constexpr float kADRow = -150.0f;
constexpr float kLackButtonRow = -266.0f;
constexpr eng::Vector2 kLackButton{270, Theme::BUTTON_HEIGHT};
// Half a button plus half the gap: 135 + 12 = 147, so the two 270-wide buttons stand 24 apart.
constexpr float kLackColumn = kLackButton.x * 0.5f + 12;

/// One layout: its title, its big icon, its message and its Cancel / Go to Shop row.
struct Layout {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* icon = nullptr;
    eng::Button* cancel = nullptr;
    eng::Button* shop = nullptr;
};

/// The message fills the room between the icon and the buttons under it (`nDescBottom_`).
Layout BuildLayout(const std::string& strName_, eng::Transform* frame_, int nTitle_, art::E_Icon icon_,
                   int nDesc_, float nDescBottom_) {
    Layout made;
    // The node is as large as the frame and centred on it, so the title ribbon lands on the
    // frame's own top edge.
    made.root = UiFactory::Node(strName_, frame_, {0, 0}, kLackFrame);
    eng::Transform* root = made.root->transform();
    PopupKit::Title(root, kLackFrame, nTitle_);
    made.icon = PopupKit::Icon("Icon", root, icon_, {0, kIconY}, kIconSize);
    // The centre is the midpoint of the two edges and the height their difference: a bottom of -85
    // would give centre 0 and height 170.
    PopupKit::Label("Desc", root, nDesc_, Theme::FONT_BODY, Theme::TEXT_DARK,
                    {0, (kDescTop + nDescBottom_) * 0.5f}, {kDescWidth, kDescTop - nDescBottom_});
    made.cancel = PopupKit::Button("ButtonCancel", root, art::E_Button::Secondary, Row::CANCEL,
                                   {-kLackColumn, kLackButtonRow}, kLackButton)
                      .button;
    made.shop = PopupKit::IconButton("ButtonShop", root, art::E_Button::Primary, art::E_Icon::Shop,
                                     Row::GO_TO_SHOP, {kLackColumn, kLackButtonRow}, kLackButton)
                    .button;
    return made;
}

} // namespace

ObjectTemplate PopupLackView::Template() {
    return ObjectTemplate::Of<PopupLack>("PopupLack", [](eng::Transform* parent_) {
        // "Frame" must match the name of the panel made below, since the animator finds what to
        // scale by name.
        eng::SceneObject* root = PopupKit::Root("PopupLack", parent_, "Frame");
        auto* popup = root->AddComponent<PopupLack>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame = PopupKit::Frame("Frame", root->transform(), {0, 0}, kLackFrame)->transform();

        // Upper edge of the ad button plus 8. It lies 116 above buttonTop, so the heart message
        // gets 116 less height than the coin message.
        const float adTop = kADRow + Theme::BUTTON_HEIGHT * 0.5f + 8;
        const Layout heart = BuildLayout("Heart", frame, Row::LACK_HEART_TITLE, art::E_Icon::Heart,
                                         Row::LACK_HEART_DESC, adTop);
        popup->goHeart = heart.root;
        popup->goHeartIcon = heart.icon;
        popup->buttonHeartCancel = heart.cancel;
        popup->buttonHeartShop = heart.shop;
        // The width is 270 * 2 + 24 = 564, which lines the ad button up with the outer edges of
        // the pair below it.
        popup->buttonHeartAD =
            PopupKit::IconButton("ButtonAD", heart.root->transform(), art::E_Button::Positive,
                                 art::E_Icon::Ad, Row::WATCH_AD, {0, kADRow},
                                 {kLackButton.x * 2 + 24, Theme::BUTTON_HEIGHT})
                .button;

        const float buttonTop = kLackButtonRow + Theme::BUTTON_HEIGHT * 0.5f + 8;
        const Layout coin = BuildLayout("Coin", frame, Row::LACK_COIN_TITLE, art::E_Icon::Coin,
                                        Row::LACK_COIN_DESC, buttonTop);
        popup->goCoin = coin.root;
        popup->buttonCoinCancel = coin.cancel;
        popup->buttonCoinShop = coin.shop;
        // Both layouts fill the same frame, so one starts hidden; SetData switches between them
        // later.
        coin.root->SetActive(false);
        return popup;
    });
}
