/*
 * Keeps the coin and heart labels in step with the player's goods and places the bar among the
 * popups. Coin changes go through SetCoin, which saves the new amount at once while the label
 * catches up; heart labels are rewritten from LifeManager in Update. NexoAwake has to run first:
 * it records the home place, registers the bar's own labels and offers the two icons as reward
 * targets, which Term withdraws. Attached popups form a stack, the latest on top, that decides the
 * bar's sibling index.
 */
#include "lobby/TopGoodsUI.h"

#include "data/LifeManager.h"
#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/Utility.h"
#include "game/Game.h"
#include "game/GoodsTarget.h"
#include "popups/PopupManager.h"

#include <algorithm>
#include <cctype>

namespace {

// Skips null and a label already listed, so a label attached twice is still written once per
// refresh.
void AddOnce(std::vector<eng::Ref<eng::Text>>& list_, eng::Text* text_) {
    if (text_ &&
        std::none_of(list_.begin(), list_.end(), [text_](const auto& t) { return t.Get() == text_; })) {
        list_.emplace_back(text_);
    }
}

void RemoveFrom(std::vector<eng::Ref<eng::Text>>& list_, const eng::Text* text_) {
    std::erase_if(list_, [text_](const auto& t) { return t.Get() == text_; });
}

} // namespace

void TopGoodsUI::NexoAwake() {
    SingletonForSceneObject<TopGoodsUI>::NexoAwake();
    buttonAddHeart->AddListener([this] { OnClickHeart(); });
    buttonAddCoin->AddListener([this] { OnClickHeart(); });
    textCoin->SetText("0");
    // Read before a popup is attached and moves the bar; Detach and SetUIGoodsSibling return the
    // bar to this index.
    _nHomeSibling = transform()->GetSiblingIndex();
    AttachHeartTime(textHeartTime.Get());
    AttachHeartCount(textHeart.Get());
    // Rewards fly to the bar's icons and are credited through it.
    GoodsTarget* goods = GoodsTarget::Instance();
    goods->Set(true, {transHeartIcon, BindRef(this, &TopGoodsUI::AddHeart)});
    goods->Set(false, {transCoinIcon, BindRef(this, &TopGoodsUI::AddCoin)});
}

void TopGoodsUI::Term() {
    GoodsTarget* goods = GoodsTarget::Instance();
    goods->Set(true, {});
    goods->Set(false, {});
}

// Gathers the digits and skips the rest, so "1,234" gives 1234 and a label without digits gives 0.
// The value is held in 64 bits and capped at INT32_MAX after each digit, so a long label cannot
// overflow.
int TopGoodsUI::shownCoin() const {
    long long value = 0;
    for (const char c : textCoin->text()) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = std::min<long long>(value * 10 + (c - '0'), INT32_MAX);
        }
    }
    return static_cast<int>(value);
}

// The count starts from the label's present text, so a change made in the middle of a count goes
// on from the number on screen.
void TopGoodsUI::SetCoin(int n_) {
    Utility::AnimateNumber(textCoin.Get(), shownCoin(), n_, COIN_COUNT_SECONDS, true);
    UserInfo::Instance()->SetCoin(n_);
}

// Adds to the saved amount, not to the label, which may lag behind: with 100 saved, 60 shown and
// 50 added, the target is 150.
void TopGoodsUI::AddCoin(int n_) {
    SetCoin(UserInfo::Instance()->coin() + n_);
}

void TopGoodsUI::ConsumeCoin(int n_) {
    SetCoin(std::max(0, UserInfo::Instance()->coin() - n_));
}

void TopGoodsUI::AddHeart(int n_) {
    LifeManager* life = LifeManager::Instance();
    life->Increase(n_);
    SetHeart(life->currentLife());
}

void TopGoodsUI::SetHeart(int n_) {
    textHeart->SetText(HeartCountText(n_));
}

std::string TopGoodsUI::HeartCountText(int nCount_) {
    if (nCount_ >= DISPLAY_LIFE_LIMIT) {
        return Utility::UseStringBuilder("{0}+", DISPLAY_LIFE_LIMIT - 1);
    }
    return std::to_string(nCount_);
}

void TopGoodsUI::Show() {
    gameObject()->SetActive(true);
    SetCoin(UserInfo::Instance()->coin());
}

void TopGoodsUI::Hide() {
    gameObject()->SetActive(false);
}

void TopGoodsUI::Attach(eng::Transform* popup_) {
    if (!popup_) {
        return;
    }
    Show();
    // A popup attached again is taken out first, so it moves to the top of the stack and one
    // Detach is enough to forget it.
    std::erase_if(_listPopupRequested, [popup_](const auto& p) { return p.Get() == popup_; });
    _listPopupRequested.emplace_back(popup_);
    SetUIGoodsSibling();
}

void TopGoodsUI::Detach(eng::Transform* popup_) {
    if (!popup_) {
        return;
    }
    std::erase_if(_listPopupRequested, [popup_](const auto& p) { return p.Get() == popup_; });
    if (!_listPopupRequested.empty()) {
        SetUIGoodsSibling();
        return;
    }
    if (Game::HasInstance() && Game::Instance()->IsShow()) {
        Hide();
    } else {
        // Its parent holds the lobby too: the first place would draw the lobby over the bar.
        transform()->SetSiblingIndex(_nHomeSibling);
    }
}

// Goes from the latest popup down, dropping references whose popup is gone, until it finds a live
// one. With the bar at 2 and the popup at 5, moving the bar last brings the popup to 4, so the bar
// goes to 5, right above it. An empty stack sends the bar home.
void TopGoodsUI::SetUIGoodsSibling() {
    while (!_listPopupRequested.empty()) {
        if (const eng::Transform* popup = _listPopupRequested.back().Get()) {
            // The bar leaves its own place first, so the popup's index is read after the move.
            transform()->SetAsLastSibling();
            transform()->SetSiblingIndex(popup->GetSiblingIndex() + 1);
            return;
        }
        _listPopupRequested.pop_back();
    }
    transform()->SetSiblingIndex(_nHomeSibling);
}

void TopGoodsUI::AttachHeartTime(eng::Text* text_) {
    AddOnce(_listHeartTime, text_);
}

void TopGoodsUI::DetachHeartTime(eng::Text* text_) {
    RemoveFrom(_listHeartTime, text_);
}

void TopGoodsUI::AttachHeartCount(eng::Text* text_) {
    AddOnce(_listHeartCount, text_);
}

void TopGoodsUI::DetachHeartCount(eng::Text* text_) {
    RemoveFrom(_listHeartCount, text_);
}

void TopGoodsUI::OnClickHeart() {
    MoveToShop();
}

void TopGoodsUI::MoveToShop() {
    if (ContainerRouting::Instance()->ePlace == E_Place::GAME) {
        (void)PopupManager::Instance()->Show(E_Resource::PopupShop);
    } else if (delegateShowShopTab) {
        delegateShowShopTab();
    }
}

void TopGoodsUI::Update() {
    RefreshHeartLabels();
}

void TopGoodsUI::RefreshHeartLabels() {
    LifeManager* life = LifeManager::Instance();
    // Until LifeManager is ready the countdown labels keep their text; the heart counts below are
    // written regardless.
    if (life->isReady()) {
        std::string time;
        if (life->IsFreeChargeMax()) {
            const auto* row =
                TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::HEART_FULL);
            time = row ? row->GetLocalString() : std::string();
        } else {
            // A countdown that has run out is handed to LifeManager before the text is read, so
            // the labels show the time as it stands after that call.
            if (life->GetNextChargeSeconds() <= 0.0f) {
                life->SetLifeAndRefreshSeconds();
            }
            time = life->GetParseMinSecString();
        }
        for (const auto& label : _listHeartTime) {
            if (eng::Text* text = label.Get()) {
                text->SetText(time);
            }
        }
    }
    const std::string count = HeartCountText(life->currentLife());
    for (const auto& label : _listHeartCount) {
        if (eng::Text* text = label.Get()) {
            text->SetText(count);
        }
    }
}
