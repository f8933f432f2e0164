/*
 * Shows one skin's cell and carries out its two taps. Ownership is not stored as a field: the
 * purchase button's active flag stands for it, set from the player's progress in SetData or by a
 * purchase, and OnClickSelect reads it back. Both taps end in SelectButton, which moves the chosen
 * mark, shared between cells through a static reference. SetData has to run before a tap, as it
 * sets the index the handlers use.
 */
#include "lobby/SkinLobbyThumb.h"

#include "data/Table_skinRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/BindRef.h"
#include "game/Game.h"
#include "lobby/PixelLobby.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupLack.h"
#include "services/ServiceScreens.h"
#include "ui/ButtonSkinInfo.h"
#include "ui/CommonResource.h"
#include "ui/LocalizationText.h"

#include <string>

void SkinLobbyThumb::BindButtons() {
    buttonSelect->AddListener(BindRef(this, &SkinLobbyThumb::OnClickSelect));
    buttonPurchase->AddListener(BindRef(this, &SkinLobbyThumb::OnClickPurchase));
}

void SkinLobbyThumb::SetData(int n_) {
    _nIndex = n_;
    // A skin without a picture leaves the icon's sprite as it was; a missing row gives name id 0
    // and price 0.
    const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(n_);
    if (const eng::SpritePtr picture = skin ? skin->skinArt.Thumb() : nullptr) {
        imageIcon->SetSprite(picture);
        PixelLobby::SetImageWithRatio(picture->Size(), imageIcon.Get());
    }
    // The mark goes off first and comes back through SelectButton when this skin is owned and
    // current, which also tells the game and the screen again.
    goSelect->SetActive(false);
    const Table_skinRow* row = skin ? skin->row() : nullptr;
    textName->SetStringTableID(row ? row->name_id : 0);
    textCoin->SetText(std::to_string(row ? row->coin : 0));
    const MyButtonSkin& owned = UserInfo::Instance()->buttonSkin();
    ShowOwned(owned.Owns(n_));
    if (owned.Owns(n_) && owned.currentSkin == n_) {
        SelectButton();
    }
}

void SkinLobbyThumb::ShowOwned(bool bOwned_) {
    imageIcon->SetColor(bOwned_ ? eng::Color::White() : LOCKED_TINT);
    buttonPurchase->gameObject()->SetActive(!bOwned_);
    textName->gameObject()->SetActive(bOwned_);
}

bool SkinLobbyThumb::isOwned() const {
    return !buttonPurchase->gameObject()->activeSelf();
}

bool SkinLobbyThumb::isSelected() const {
    return goSelect->activeSelf();
}

void SkinLobbyThumb::OnClickPurchase() {
    ServiceScreens::Instance()->LogEvent("Skin", {{"skin", "purchase"}});
    const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(_nIndex);
    const Table_skinRow* row = skin ? skin->row() : nullptr;
    if (!row) {
        return;
    }
    // The price is checked before anything changes, so a refused purchase leaves the cell and the
    // progress as they were. A balance equal to the price passes: 500 coins buy a skin of 500.
    if (UserInfo::Instance()->coin() < row->coin) {
        PopupLack::Open(PopupLack::E_Type::COIN);
        return;
    }
    ShowOwned(true);
    TopGoodsUI::Instance()->ConsumeCoin(row->coin);
    UserInfo::Instance()->PurchaseSkin(_nIndex);
    SelectButton();
}

void SkinLobbyThumb::OnClickSelect() {
    if (!isOwned()) {
        return;
    }
    ServiceScreens::Instance()->LogEvent("Skin", {{"skin", "select"}});
    UserInfo::Instance()->ChangeSkin(_nIndex);
    SelectButton();
}

void SkinLobbyThumb::SelectButton() {
    if (SkinLobbyThumb* previous = selectedThumb.Get(); previous && previous != this) {
        previous->Deselect();
    }
    selectedThumb = this;
    goSelect->SetActive(true);
    if (Game::HasInstance()) {
        Game::Instance()->ChangeButtonSkin(_nIndex);
    }
    if (delegateSelectSkin) {
        delegateSelectSkin(_nIndex);
    }
}

void SkinLobbyThumb::Deselect() {
    goSelect->SetActive(false);
}
