/*
 * Switches the lobby between the world map and the tab screens, keeping the visible screen, the
 * marked tab and the routing's current place in step. Clicks that would change nothing are
 * dropped; the others end in SelectButton, which does the whole switch. Tab screens are registered
 * through SetTabScreen and found again by place, while the places without a tab index share the
 * world map.
 */
#include "lobby/Lobby.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/ContainerRouting.h"
#include "lobby/LobbyButton.h"
#include "lobby/PixelLobby.h"
#include "lobby/WorldMap.h"
#include "popups/PopupShop.h"

namespace {

/// Index of a tab screen: shop 0, skins 1, settings 2; -1 for the world map's places.
int TabScreenIndex(E_Place ePlace_) {
    switch (ePlace_) {
    case E_Place::SHOP:
        return 0;
    case E_Place::SKIN:
        return 1;
    case E_Place::SETTING:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void Lobby::NexoAwake() {
    SceneBase<Lobby>::NexoAwake();
    // The lobby lives as long as its scene: listeners may hold it directly.
    lobbyButtonPixel->button->AddListener([this] { OnClickPixel(); });
    lobbyButtonShop->button->AddListener([this] { OnClickShop(); });
    lobbyButtonSkin->button->AddListener([this] { OnClickSkin(); });
    lobbyButtonSetting->button->AddListener([this] { OnClickSetting(); });
    // SelectButton unmarks only the tab it remembers, and none is remembered yet, so all four are
    // set to the plain look first.
    for (LobbyButton* tab :
         {lobbyButtonPixel.Get(), lobbyButtonShop.Get(), lobbyButtonSkin.Get(), lobbyButtonSetting.Get()}) {
        tab->Select(false);
    }
    SelectButton(E_Place::PIXEL_WORLDMAP);
}

void Lobby::SetTabScreen(E_Place ePlace_, eng::SceneObject* goScreen_) {
    const int index = TabScreenIndex(ePlace_);
    if (index < 0) {
        return;
    }
    _arrTabScreen[static_cast<std::size_t>(index)] = goScreen_;
    // A screen registered while another place is current starts hidden, so registering one never
    // covers what is showing.
    if (goScreen_) {
        goScreen_->SetActive(ContainerRouting::Instance()->ePlace == ePlace_);
    }
}

eng::SceneObject* Lobby::ScreenOf(E_Place ePlace_) const {
    const int index = TabScreenIndex(ePlace_);
    if (index < 0) {
        // The map and the open picture are two places on this one object, so a switch between them
        // hides and shows the same screen.
        return worldMap->gameObject();
    }
    return _arrTabScreen[static_cast<std::size_t>(index)].Get();
}

void Lobby::ShowScreen(E_Place ePlace_, bool bShow_) {
    // Until the shop is set, this place falls through to its registered screen, if there is one.
    if (ePlace_ == E_Place::SHOP && shop) {
        bShow_ ? shop->Show() : shop->Hide();
    } else if (eng::SceneObject* screen = ScreenOf(ePlace_)) {
        screen->SetActive(bShow_);
    }
}

LobbyButton* Lobby::TabOf(E_Place ePlace_) const {
    switch (ePlace_) {
    case E_Place::SHOP:
        return lobbyButtonShop.Get();
    case E_Place::SKIN:
        return lobbyButtonSkin.Get();
    case E_Place::SETTING:
        return lobbyButtonSetting.Get();
    default:
        return lobbyButtonPixel.Get();
    }
}

void Lobby::SelectButton(E_Place ePlace_) {
    ContainerRouting* routing = ContainerRouting::Instance();
    // Hiding must come before showing: when the old and new place share a screen, the reverse
    // order would leave it hidden. The old place is read from the routing, so it must not be
    // overwritten before this.
    ShowScreen(routing->ePlace, false);
    CheckSelectedButton();
    ShowScreen(ePlace_, true);
    _selectButton = TabOf(ePlace_);
    // Written after the screens have switched, so code that runs while they are shown or hidden
    // still sees the old place.
    routing->ePlace = ePlace_;
    _selectButton->Select(true);
}

LobbyButton* Lobby::selectButton() const {
    return _selectButton.Get();
}

void Lobby::CheckSelectedButton() {
    if (LobbyButton* selected = _selectButton.Get()) {
        selected->Select(false);
    }
    // Forgetting the tab makes a second call harmless.
    _selectButton.Reset();
}

void Lobby::OnClickPixel() {
    const E_Place place = ContainerRouting::Instance()->ePlace;
    if (place == E_Place::PIXEL_LOBBY || place == E_Place::PIXEL_WORLDMAP) {
        return;
    }
    // The picture may have been left open when the player went to another tab. Coming back then
    // restores the picture's place, so the routing matches what the map shows.
    const bool bPictureOpen = worldMap->pixelLobby && worldMap->pixelLobby->isScaleUp();
    SelectButton(bPictureOpen ? E_Place::PIXEL_LOBBY : E_Place::PIXEL_WORLDMAP);
}

void Lobby::OnClickTab(E_Place ePlace_) {
    // Pressing the tab of the current place does nothing; otherwise its screen would be hidden and
    // shown again, which would reopen the shop.
    if (ContainerRouting::Instance()->ePlace != ePlace_) {
        SelectButton(ePlace_);
    }
}

void Lobby::OnClickShop() {
    OnClickTab(E_Place::SHOP);
}

void Lobby::OnClickSkin() {
    OnClickTab(E_Place::SKIN);
}

void Lobby::OnClickSetting() {
    OnClickTab(E_Place::SETTING);
}
