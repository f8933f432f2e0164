#pragma once

#include "engine/core/Ref.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Text;
class Transform;
} // namespace eng

/// The goods bar: hearts, the time to the next free heart and the coins, with two buttons to the shop.
/// Coins change on screen only through it (the label counts up and the amount is saved), and the rewards
/// of the tile game fly to its icons. A popup that wants the goods seen attaches it; the bar then draws
/// just above the topmost attached popup among its siblings.
class TopGoodsUI : public SingletonForSceneObject<TopGoodsUI> {
public:
    /// Heart counts from this on show as "999+".
    static constexpr int DISPLAY_LIFE_LIMIT = 1000;
    static constexpr float COIN_COUNT_SECONDS = 0.5f;

    eng::Ref<eng::Transform> transHeartIcon;
    eng::Ref<eng::Transform> transCoinIcon;
    eng::Ref<eng::Text> textHeart;
    eng::Ref<eng::Text> textHeartTime;
    eng::Ref<eng::Button> buttonAddHeart;
    eng::Ref<eng::Button> buttonAddCoin;
    eng::Ref<eng::Text> textCoin;
    /// Switches the lobby to its shop tab (the lobby folder sets it: the lobby reaches the shop, which
    /// reaches this bar).
    std::function<void()> delegateShowShopTab;

    void NexoAwake() override;
    void Term() override;

    /// Counts the coin label from what it shows to `n_` and sets (and saves) the player's coins.
    void SetCoin(int n_);
    void AddCoin(int n_);
    /// Takes coins, never below 0.
    void ConsumeCoin(int n_);
    void AddHeart(int n_);
    void SetHeart(int n_);
    /// Shows the bar with the player's coins.
    void Show();
    void Hide();
    /// Draws the bar above this popup (the latest attached wins); nothing for none.
    void Attach(eng::Transform* popup_);
    /// Forgets the popup and draws the bar above the one attached before it; with none left the bar goes
    /// back to where it was built (over the lobby, behind anything added after it) or hides (in the tile
    /// game).
    void Detach(eng::Transform* popup_);
    /// Labels refreshed every frame with the heart countdown or the heart count (added once).
    void AttachHeartTime(eng::Text* text_);
    void DetachHeartTime(eng::Text* text_);
    void AttachHeartCount(eng::Text* text_);
    void DetachHeartCount(eng::Text* text_);
    /// In a game opens the shop popup; elsewhere switches the lobby to the shop tab.
    void MoveToShop();

    /// "999+" from 1000 hearts on, else the count.
    [[nodiscard]] static std::string HeartCountText(int nCount_);
    /// The coins the label shows (digits only, whatever the group separator).
    [[nodiscard]] int shownCoin() const;

protected:
    void Update() override;

private:
    void OnClickHeart();
    void SetUIGoodsSibling();
    void RefreshHeartLabels();

    std::vector<eng::Ref<eng::Transform>> _listPopupRequested;
    std::vector<eng::Ref<eng::Text>> _listHeartTime;
    std::vector<eng::Ref<eng::Text>> _listHeartCount;
    /// The bar's sibling index when it was built: its place among its siblings while nothing is attached.
    int _nHomeSibling = 0;
};
