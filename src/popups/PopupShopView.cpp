/*
 * Builds one shop tree for both the lobby tab and the in-game popup. Products, loading display and
 * popup parts are laid over the same frame, and the tab's title hangs from the root; PopupShop
 * later switches them on and off by `isLobby` and by the store's state. The builders put the
 * references the shop needs on PopupShop and on its item components, while prices, quantities and
 * listeners are supplied by PopupShop. The layout is fixed numbers measured from each parent's
 * centre, so a change to one height usually moves its neighbours.
 */
#include "popups/PopupShopView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "popups/PopupKit.h"
#include "popups/PopupShop.h"
#include "popups/ShopHeartItem.h"
#include "popups/ShopItem.h"
#include "ui/LoadingIndicator.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 kShopFrame{660, 940};
constexpr float kFrameY = -10.0f;
// The tab's title sits where the other tabs put theirs.
constexpr float kTabTitleY = 520.0f;
// The popup's own goods strip sits where the goods bar would.
constexpr float kGoodsY = 588.0f;
constexpr eng::Vector2 kGoodsPlate{300, 72};
constexpr float kGoodsBand = 96.0f;

// Only the width is shared; the height is 0 because each section passes its own.
constexpr eng::Vector2 kSection{612, 0};
constexpr float kHeading = 44.0f;
// Centre of the hearts section. With its height of 300 it covers 400 down to 100, and the coins
// section covers 70 down to -460, leaving 30 between the two and 10 above the frame's lower edge
// at -470.
constexpr float kHeartsY = 250.0f;
constexpr float kHeartsHeight = 300.0f;
constexpr eng::Vector2 kCard{188, 234};
// Cards 188 wide at a step of 200 leave gaps of 12; three of them take 588 of the section's 612.
constexpr float kCardStep = 200.0f;
constexpr eng::Vector2 kCardButton{164, 76};
constexpr float kCoinsY = -195.0f;
constexpr float kCoinsHeight = 530.0f;
constexpr eng::Vector2 kPackRow{584, 84};
// Rows 84 high at a step of 92 leave gaps of 8; five rows take 4 * 92 + 84 = 452.
constexpr float kPackStep = 92.0f;
constexpr eng::Vector2 kPackButton{180, 68};

/// Tags of the packs worth pointing at (0: none), by shop row.
constexpr std::array<int, PopupShop::COIN_PACK_COUNT> kPackTag{0, Row::POPULAR, 0, 0, Row::BEST_VALUE};

/// A sunken section of the frame with its heading; its children are placed from its centre.
eng::Transform* Section(const std::string& strName_, eng::Transform* parent_, float nY_, float nHeight_,
                        int nHeading_) {
    // Children count y from the section's own centre, so the heading is placed from half the
    // height: for 300 it is 150 - 22 - 6 = 122, which leaves 6 above it.
    eng::Transform* section =
        UiFactory::Picture(strName_, parent_, art::UiSprites::PanelInset(), {0, nY_}, {kSection.x, nHeight_})
            ->transform();
    PopupKit::Label("Heading", section, nHeading_, Theme::FONT_BODY, Theme::TEXT_DARK,
                    {0, nHeight_ * 0.5f - kHeading * 0.5f - 6}, {kSection.x - 60, kHeading});
    return section;
}

ShopHeartItem* HeartCard(eng::Transform* section_, std::size_t nIndex_) {
    // Offers 0, 1 and 2 land at -200, 0 and 200. The 1.0 is the middle index of three, so another
    // number of offers needs a new centre and step.
    const float x = (static_cast<float>(nIndex_) - 1.0f) * kCardStep;
    eng::Image* card = UiFactory::Picture("Heart" + std::to_string(nIndex_), section_,
                                          art::UiSprites::Panel(), {x, -kHeading * 0.5f}, kCard);
    // The card's background takes no presses; only its button should.
    card->raycastTarget = false;
    auto* item = card->gameObject()->AddComponent<ShopHeartItem>();
    item->goIcon = PopupKit::Icon("Icon", card->transform(), art::E_Icon::Heart, {0, 58}, 84);
    LocalizationText* quantity = UiFactory::NumberLabel(
        "Quantity", card->transform(), "0", Theme::FONT_HEADING, Theme::TEXT_DARK, {0, -6}, {150, 56});
    quantity->bestFit = true;
    item->textQuantity = quantity;
    // Rests the button 12 above the card's lower edge: -117 + 38 + 12 = -67.
    const eng::Vector2 at{0, -kCard.y * 0.5f + kCardButton.y * 0.5f + 12};
    // This index must match AD_OFFER in PopupShop.cpp, which shows the advertisement instead of
    // charging coins. `textPrice` is left unset on this card.
    if (nIndex_ == 0) {
        // The first offer is paid by watching an advertisement: no price.
        item->button = PopupKit::IconButton("ButtonBuy", card->transform(), art::E_Button::Positive,
                                            art::E_Icon::Ad, Row::FREE, at, kCardButton)
                           .button;
    } else {
        const PopupKit::LabelledButton buy = PopupKit::IconButton(
            "ButtonBuy", card->transform(), art::E_Button::Primary, art::E_Icon::Coin, 0, at, kCardButton);
        item->button = buy.button;
        item->textPrice = buy.text;
    }
    return item;
}

ShopItem* PackRow(eng::Transform* section_, std::size_t nIndex_, float nTop_) {
    // `nTop_` is the upper edge of the first row, so half a row is taken off to get its centre.
    // With a top of 209, row 0 is at 167 and row 4 at 167 - 368 = -201.
    const float y = nTop_ - kPackRow.y * 0.5f - static_cast<float>(nIndex_) * kPackStep;
    eng::Image* row = UiFactory::Picture("Pack" + std::to_string(nIndex_), section_, art::UiSprites::Panel(),
                                         {0, y}, kPackRow);
    row->raycastTarget = false;
    auto* item = row->gameObject()->AddComponent<ShopItem>();
    // The row is packed tightly from its left edge at -292: icon -274 to -214, quantity -196 to
    // -26, tag -22 to 100, button 102 to 282. Widening any one of them makes it run into the next.
    const float left = -kPackRow.x * 0.5f;
    item->goIcon = PopupKit::Icon("Icon", row->transform(), art::E_Icon::Coin, {left + 48, 2}, 60);
    LocalizationText* quantity = UiFactory::NumberLabel(
        "Quantity", row->transform(), "0", Theme::FONT_HEADING, Theme::TEXT_DARK, {left + 181, 0}, {170, 52});
    quantity->alignment = eng::TextAnchor::MiddleLeft;
    quantity->bestFit = true;
    item->textQuantity = quantity;
    // An untagged pack gets no label object at all, and its other parts stay where they are.
    if (const int tag = kPackTag[nIndex_]; tag != 0) {
        LocalizationText* label = PopupKit::Label("Tag", row->transform(), tag, Theme::FONT_SMALL,
                                                  Theme::ACCENT, {left + 331, 0}, {122, 56});
        label->alignment = eng::TextAnchor::MiddleLeft;
    }
    // The caption has no string row (0), because the store's price text is put in later through
    // `textPrice`.
    const PopupKit::LabelledButton buy =
        PopupKit::Button("ButtonBuy", row->transform(), art::E_Button::Primary, 0,
                         {kPackRow.x * 0.5f - kPackButton.x * 0.5f - 10, 0}, kPackButton);
    item->button = buy.button;
    item->textPrice = buy.text;
    return item;
}

eng::SceneObject* Loading(eng::Transform* frame_) {
    // As large as the frame and centred on it, like the products it alternates with, so its
    // picture and text are placed from the frame's centre.
    eng::SceneObject* loading = UiFactory::Node("Loading", frame_, {0, 0}, kShopFrame);
    eng::SceneObject* picture = UiFactory::Node("Picture", loading->transform(), {0, 60}, {120, 120});
    auto* indicator = picture->AddComponent<LoadingIndicator>();
    indicator->palette = [](int frame) { return art::UiSprites::LoadingColors(frame); };
    // The indicator's own array sets how many cells are made, and each cell's offset comes from
    // the sprite code, so the count is not repeated here.
    for (std::size_t i = 0; i < indicator->arrCell.size(); ++i) {
        indicator->arrCell[i] = UiFactory::Picture(
            "Cell" + std::to_string(i), picture->transform(), art::UiSprites::LoadingCell(),
            art::UiSprites::LoadingCellOffset(static_cast<int>(i)), {32, 32});
    }
    PopupKit::Label("Text", loading->transform(), Row::STORE_CONNECTING, Theme::FONT_BODY, Theme::TEXT_DARK,
                    {0, -60}, {540, 60});
    return loading;
}

/// The products: hearts above, coin packs below.
eng::SceneObject* Products(PopupShop& shop_, eng::Transform* frame_) {
    eng::SceneObject* products = UiFactory::Node("Product", frame_, {0, 0}, kShopFrame);
    eng::Transform* hearts = Section("Hearts", products->transform(), kHeartsY, kHeartsHeight, Row::HEARTS);
    // Runs over the shop's arrays, so the offer counts declared in PopupShop decide how many cards
    // and rows are built.
    for (std::size_t i = 0; i < shop_.arrHeart.size(); ++i) {
        shop_.arrHeart[i] = HeartCard(hearts, i);
    }
    eng::Transform* coins = Section("Coins", products->transform(), kCoinsY, kCoinsHeight, Row::COINS);
    // The upper edge of the first pack row, 12 below the heading's height: 265 - 44 - 12 = 209.
    // Five rows then end at -243, which is 22 above the section's lower edge.
    const float top = kCoinsHeight * 0.5f - kHeading - 12;
    for (std::size_t i = 0; i < shop_.arrCoin.size(); ++i) {
        shop_.arrCoin[i] = PackRow(coins, i, top);
    }
    return products;
}

/// One plate of the popup's goods strip, shaped as the goods bar's: the icon over its left end and the
/// amount beside it.
eng::Text* GoodsPlate(const std::string& strName_, eng::Transform* parent_, float nX_, art::E_Icon icon_) {
    // The caller gives only x; two plates 300 wide at -170 and 170 cover -320 to -20 and 20 to
    // 320, leaving 40 between them.
    eng::Image* plate = UiFactory::Picture(strName_, parent_, art::UiSprites::Plate(), {nX_, 0}, kGoodsPlate);
    plate->raycastTarget = false;
    PopupKit::Icon("Icon", plate->transform(), icon_, {-kGoodsPlate.x * 0.5f + 10, 2}, 84);
    return UiFactory::NumberLabel("Count", plate->transform(), "0", Theme::FONT_BODY, Theme::TEXT_LIGHT,
                                  {18, 0}, {160, 48});
}

/// What only the popup shows: the frame's title and close button, and the goods strip.
eng::SceneObject* PopupParts(PopupShop& shop_, eng::Transform* frame_) {
    eng::SceneObject* parts = UiFactory::Node("Popup", frame_, {0, 0}, kShopFrame);
    PopupKit::Title(parts->transform(), kShopFrame, Row::TAB_SHOP);
    shop_.buttonClose = PopupKit::CloseButton(parts->transform(), kShopFrame);
    // At the top of the screen (where the goods bar would be), shown and hidden with the parts.
    eng::SceneObject* goods = UiFactory::Node("Goods", parts->transform(), {0, kGoodsY - kFrameY},
                                              {GameConfig::DESIRED_WIDTH, kGoodsBand});
    // An opaque band over the goods bar, which lies under the popup's dim.
    UiFactory::Picture("Band", goods->transform(), art::UiSprites::PlainRect(), {0, 0},
                       {GameConfig::DESIRED_WIDTH * 4.0f, kGoodsBand}, Theme::INK)
        ->raycastTarget = false;
    shop_.textHeart = GoodsPlate("Hearts", goods->transform(), -170.0f, art::E_Icon::Heart);
    shop_.textCoin = GoodsPlate("Coins", goods->transform(), 170.0f, art::E_Icon::Coin);
    return parts;
}

eng::SceneObject* LobbyParts(eng::Transform* root_) {
    // Hangs from the root and not from the frame, so the title's height is not shifted by the
    // frame's -10.
    eng::SceneObject* parts = UiFactory::Node("Lobby", root_, {0, 0}, {GameConfig::DESIRED_WIDTH, 0});
    eng::Image* title =
        UiFactory::Picture("Title", parts->transform(), art::UiSprites::Ribbon(), {0, kTabTitleY}, {400, 80});
    title->raycastTarget = false;
    PopupKit::Label("Text", title->transform(), Row::TAB_SHOP, Theme::FONT_HEADING, Theme::TEXT_LIGHT, {0, 4},
                    {340, 66});
    return parts;
}

} // namespace

PopupShop* PopupShopView::Build(eng::Transform* parent_, bool bLobby_) {
    const eng::Vector2 screen{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* root = UiFactory::Node(bLobby_ ? "ShopLobby" : "PopupShop", parent_, {0, 0}, screen);
    if (!bLobby_) {
        // Wider than any screen shape: the popup takes every press beneath it.
        UiFactory::Picture("Dim", root->transform(), art::UiSprites::PlainRect(), {0, 0}, screen * 4.0f,
                           Theme::DIM);
    }
    // The component is added before the pieces are built because Products and PopupParts write
    // their references into it. PopupShop::NexoAwake uses those and `isLobby`, so it must not run
    // before this function has finished.
    auto* shop = root->AddComponent<PopupShop>();
    shop->isLobby = bLobby_;
    eng::Transform* frame =
        PopupKit::Frame("Frame", root->transform(), {0, kFrameY}, kShopFrame)->transform();
    shop->goProduct = Products(*shop, frame);
    shop->goShopLoading = Loading(frame);
    // Both variants' parts are built whatever `bLobby_` says, so the close button and strip texts
    // exist in the tab too; NexoAwake hides the unused set.
    shop->goPopup = PopupParts(*shop, frame);
    shop->goLobby = LobbyParts(root->transform());
    return shop;
}

ObjectTemplate PopupShopView::Template() {
    return ObjectTemplate::Of<PopupShop>("PopupShop",
                                         [](eng::Transform* parent_) { return Build(parent_, false); });
}
