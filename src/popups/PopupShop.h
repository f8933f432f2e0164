#pragma once

#include "engine/core/Ref.h"
#include "frame/GameConfig.h"
#include "popups/AbstractPopup.h"

#include <array>
#include <string>

namespace eng {
class Button;
class SceneObject;
class Text;
} // namespace eng
class ShopHeartItem;
class ShopItem;

/// The shop: hearts for coins (one for a rewarded advertisement) and the coin packs of the store. One
/// piece serves as the lobby's shop tab and as a popup inside a game; the template says which. Each show
/// starts the store again behind its own loading display; the offers appear once the store answers, fails
/// or runs out of time. The buttons are bound once, when it is made, so a tap buys once however often the
/// shop opened.
class PopupShop : public AbstractPopup {
public:
    static constexpr std::size_t HEART_OFFER_COUNT = GameConfig::SHOP_HEART_QUANTITY.size();
    static constexpr std::size_t COIN_PACK_COUNT = 5;

    // Set in the template.
    std::array<eng::Ref<ShopHeartItem>, HEART_OFFER_COUNT> arrHeart;
    /// Index = the shop table's row id.
    std::array<eng::Ref<ShopItem>, COIN_PACK_COUNT> arrCoin;
    eng::Ref<eng::Button> buttonClose;
    /// Shown only in the lobby's tab, or only in the popup.
    eng::Ref<eng::SceneObject> goLobby;
    eng::Ref<eng::SceneObject> goPopup;
    eng::Ref<eng::SceneObject> goProduct;
    eng::Ref<eng::SceneObject> goShopLoading;
    /// The popup's own goods strip (the goods bar stays under the popups' dim): it shows what the bar shows.
    eng::Ref<eng::Text> textCoin;
    eng::Ref<eng::Text> textHeart;
    bool isLobby = false;

    void NexoAwake() override;
    void Show() override;
    /// Detaches the goods bar and closes at once.
    void Hide() override;
    /// Closes the popup; the lobby's tab ignores it.
    void AndroidBackButton() override;

    /// True from a show until the store answers (or its time runs out).
    [[nodiscard]] bool isLoading() const;

protected:
    void Update() override;

private:
    void OnInitialize();
    void OnCompletePurchase(const std::string& strProductId_);
    void OnClickHeart(std::size_t nIndex_);
    void OnClickCoin(std::size_t nIndex_);
    void OnRewardedHeart();
    /// The offer's hearts fly from its icon to the goods bar, which adds them when they land.
    void FlyHearts(std::size_t nIndex_);
};
