#pragma once

#include "engine/core/Ref.h"
#include "frame/E_Place.h"
#include "frame/SceneBase.h"

#include <array>

namespace eng {
class SceneObject;
}
class LobbyButton;
class PopupShop;
class WorldMap;

/// The lobby's root: the world map and the three other tab screens (shop, skins, settings) under a bar of
/// four tabs that switch between them and set the current place.
class Lobby : public SceneBase<Lobby> {
public:
    eng::Ref<LobbyButton> lobbyButtonPixel;
    eng::Ref<LobbyButton> lobbyButtonShop;
    eng::Ref<LobbyButton> lobbyButtonSkin;
    eng::Ref<LobbyButton> lobbyButtonSetting;
    eng::Ref<WorldMap> worldMap;
    /// The shop tab's screen, when it is one: shown and hidden through the shop itself, which starts the
    /// store each time it opens.
    eng::Ref<PopupShop> shop;

    void NexoAwake() override;

    /// The screen a tab shows at a place (shop, skins or settings); the folders that build those screens
    /// register them. A tab without one switches the place and the marking and shows the bare lobby.
    void SetTabScreen(E_Place ePlace_, eng::SceneObject* goScreen_);
    /// Hides the current place's screen, shows the place's screen, marks its tab and makes it current.
    void SelectButton(E_Place ePlace_);
    /// Unmarks the marked tab, if any.
    void CheckSelectedButton();

    void OnClickPixel();
    void OnClickShop();
    void OnClickSkin();
    void OnClickSetting();

    [[nodiscard]] LobbyButton* selectButton() const;
    /// The screen shown at a place: the world map for its places, else the registered tab screen (or null).
    [[nodiscard]] eng::SceneObject* ScreenOf(E_Place ePlace_) const;

private:
    [[nodiscard]] LobbyButton* TabOf(E_Place ePlace_) const;
    void ShowScreen(E_Place ePlace_, bool bShow_);
    void OnClickTab(E_Place ePlace_);

    static constexpr std::size_t TAB_SCREEN_COUNT = 3;
    std::array<eng::Ref<eng::SceneObject>, TAB_SCREEN_COUNT> _arrTabScreen;
    eng::Ref<LobbyButton> _selectButton;
};
