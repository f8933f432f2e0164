/*
 * Runs the shop in both its forms, the lobby tab and the in-game popup. Show puts up the loading
 * display and starts the store; OnInitialize then swaps in the offers and fills the coin packs.
 * Hearts are paid with coins or an advertisement and coin packs through the purchaser, and every
 * successful path ends in goods flying from the offer's icon. The goods bar is attached only once
 * the store has answered, and Hide detaches it.
 */
#include "popups/PopupShop.h"

#include "data/TableManager.h"
#include "data/Table_shopRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/Utility.h"
#include "game/EffectManager.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupLack.h"
#include "popups/ShopHeartItem.h"
#include "services/ADMobManager.h"
#include "services/InAppPurchaser.h"
#include "services/ServiceScreens.h"

#include <utility>

namespace {

/// The offer paid with an advertisement.
constexpr std::size_t AD_OFFER = 0;

} // namespace

// Reads `isLobby` and every button, so the builder must have filled them before this runs.
void PopupShop::NexoAwake() {
    goLobby->SetActive(isLobby);
    goPopup->SetActive(!isLobby);
    buttonClose->AddListener(BindRef(this, &PopupShop::Hide));
    for (std::size_t i = 0; i < HEART_OFFER_COUNT; ++i) {
        const int price = GameConfig::SHOP_HEART_PRICE[i];
        arrHeart[i]->SetData(GameConfig::SHOP_HEART_QUANTITY[i], price,
                             Utility::GetAnimateNumber(price, true));
        // The index is captured by value because the click comes long after the loop has ended.
        arrHeart[i]->button->AddListener(BindRef(this, [i](PopupShop& self_) { self_.OnClickHeart(i); }));
    }
    for (std::size_t i = 0; i < COIN_PACK_COUNT; ++i) {
        arrCoin[i]->button->AddListener(BindRef(this, [i](PopupShop& self_) { self_.OnClickCoin(i); }));
    }
}

void PopupShop::Show() {
    AbstractPopup::Show();
    // The loading state is set before Initialize, so an answer given during that call is not
    // overwritten by it.
    goProduct->SetActive(false);
    goShopLoading->SetActive(true);
    InAppPurchaser::Instance()->Initialize(BindRef(this, &PopupShop::OnInitialize),
                                           BindRef(this, &PopupShop::OnCompletePurchase));
    // The shop's own loading display stands in for the store's cover.
    ServiceScreens::Instance()->LowerCover(ServiceScreens::E_Cover::PURCHASE_INITIALIZE);
}

bool PopupShop::isLoading() const {
    return goShopLoading->activeSelf();
}

void PopupShop::OnInitialize() {
    // The store may answer after the tab was left.
    if (IsHide()) {
        return;
    }
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->Attach(transform());
    }
    goProduct->SetActive(true);
    goShopLoading->SetActive(false);
    goLobby->SetActive(isLobby);
    goPopup->SetActive(!isLobby);
    const InAppPurchaser* purchaser = InAppPurchaser::Instance();
    const std::vector<InAppPurchaser::InAppItem>& listItem = purchaser->inAppItems();
    // Stops at the shorter of the two lists: with three store items, packs 3 and 4 keep what they
    // showed before. Slots are filled by list position but bought and rewarded by shop id, so the
    // list must be in shop id order.
    for (std::size_t i = 0; i < COIN_PACK_COUNT && i < listItem.size(); ++i) {
        const InAppPurchaser::InAppItem& item = listItem[i];
        const Table_shopRow* row = TableManager::Instance()->Get<Table_shopRow>(item.nShopID);
        // A missing table row shows a quantity of 0 instead of failing.
        arrCoin[i]->SetData(row ? row->quantity : 0,
                            purchaser->GetPriceString(item.eProductIndex, item.nShopID));
    }
}

void PopupShop::Hide() {
    if (IsHide()) {
        return;
    }
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->Detach(transform());
    }
    AbstractPopup::Hide();
}

void PopupShop::AndroidBackButton() {
    if (!isLobby) {
        Hide();
    }
}

// Offer 0 pays out only from the advertisement's reward callback. For the others a balance equal
// to the price is enough. The lack popup gets no callback, so after topping up the player has to
// tap the offer again.
void PopupShop::OnClickHeart(std::size_t nIndex_) {
    if (nIndex_ == AD_OFFER) {
        ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::SHOP,
                                                 BindRef(this, &PopupShop::OnRewardedHeart));
        return;
    }
    const int price = arrHeart[nIndex_]->price();
    if (UserInfo::Instance()->coin() < price) {
        PopupLack::Open(PopupLack::E_Type::COIN);
        return;
    }
    // Only one of the two is asked to take the price, so the purchase also works where no goods
    // bar exists.
    if (TopGoodsUI::HasInstance()) {
        TopGoodsUI::Instance()->ConsumeCoin(price);
    } else {
        UserInfo::Instance()->ConsumeCoin(price);
    }
    FlyHearts(nIndex_);
}

void PopupShop::OnRewardedHeart() {
    FlyHearts(AD_OFFER);
}

void PopupShop::FlyHearts(std::size_t nIndex_) {
    EffectManager::Instance()->TakeGoods(arrHeart[nIndex_]->IconPosition(), EffectTakeGoods::E_Type::HEART,
                                         GameConfig::SHOP_HEART_QUANTITY[nIndex_]);
}

void PopupShop::OnClickCoin(std::size_t nIndex_) {
    InAppPurchaser* purchaser = InAppPurchaser::Instance();
    purchaser->Purchase(purchaser->GetProductIdByShop(static_cast<int>(nIndex_)),
                        BindRef(this, &PopupShop::OnCompletePurchase));
}

// Bound both at Initialize and at Purchase, so it cannot assume that a tap on a pack came just
// before.
void PopupShop::OnCompletePurchase(const std::string& strProductId_) {
    const int shopId = InAppPurchaser::Instance()->GetShopID(strProductId_);
    // Only ids 0 to 4 have a pack to fly from; an id outside that range shows no effect.
    if (shopId < 0 || shopId >= static_cast<int>(COIN_PACK_COUNT)) {
        return;
    }
    // The purchaser has saved the pack's coins already: the coin flies empty, and its landing counts the
    // goods bar up to the saved amount.
    EffectManager::Instance()->TakeGoods(arrCoin[static_cast<std::size_t>(shopId)]->IconPosition(),
                                         EffectTakeGoods::E_Type::COIN, 0);
}

// Copies the bar's texts into the popup's strip each time it runs, writing only when they differ
// so that an unchanged label is left alone. The lobby tab has no strip on show and returns at
// once.
void PopupShop::Update() {
    if (isLobby || !TopGoodsUI::HasInstance()) {
        return;
    }
    // The strip shows what the bar under the dim shows, count-ups included.
    const TopGoodsUI* goods = TopGoodsUI::Instance();
    for (const auto& [mirror, shown] : {std::pair{textCoin.Get(), goods->textCoin.Get()},
                                        std::pair{textHeart.Get(), goods->textHeart.Get()}}) {
        if (mirror->text() != shown->text()) {
            mirror->SetText(shown->text());
        }
    }
}
