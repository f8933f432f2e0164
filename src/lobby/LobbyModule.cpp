#include "lobby/LobbyModule.h"

#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "game/GameLoading.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"
#include "lobby/FullScreenSwitch.h"
#include "lobby/LevelThumb.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButton.h"
#include "lobby/LobbyView.h"
#include "lobby/PixelLobby.h"
#include "lobby/SettingLobby.h"
#include "lobby/SettingLobbyView.h"
#include "lobby/SkinLobby.h"
#include "lobby/SkinLobbyView.h"
#include "lobby/TopGoodsUI.h"
#include "lobby/TopGoodsUIView.h"
#include "lobby/WorldMap.h"
#include "lobby/WorldMapDirection.h"
#include "popups/PopupShop.h"
#include "popups/PopupShopView.h"
#include "ui/UiFactory.h"

namespace {

/// The picture model's pixels and groups become part of the picture screen, so they grow, shrink and
/// hide with it (both holders sit at the screen's origin, one space for pixels and thumbnails).
void SeatPictureModel(PixelLobby& screen_) {
    PixelManager* model = PixelManager::Instance();
    model->transform()->SetParent(screen_.goPictureModel->transform(), false);
    model->transPixelGroupParent = screen_.transPixelGroupParent;
}

void TieCurtain(Lobby& lobby_, TopGoodsUI& goods_) {
    GameLoading* curtain = GameLoading::Instance();
    curtain->delegateShowLobby =
        BindRef(&lobby_, [](Lobby& self_, bool bShow_) { bShow_ ? self_.Show() : self_.Hide(); });
    curtain->delegateShowGoods =
        BindRef(&goods_, [](TopGoodsUI& self_, bool bShow_) { bShow_ ? self_.Show() : self_.Hide(); });
    curtain->delegateReturnFromGame = BindRef(
        lobby_.worldMap->pixelLobby.Get(), [](PixelLobby& self_, int nCoin_, int nADCoin_, int nGroup_) {
            self_.ReturnPixelsToOriginalPosition(nCoin_, nADCoin_, nGroup_);
        });
}

/// The world map's first thumbnail (tapping the pointer opens level 1) and the finished picture.
void SetTutorialTargets(WorldMap& map_) {
    if (!TutorialManager::HasInstance()) {
        return;
    }
    using E_Type = TutorialManager::E_Type;
    TutorialManager* tutorial = TutorialManager::Instance();
    const eng::Ref<WorldMap> map(&map_);
    tutorial->SetTarget(E_Type::THUMBNAIL, {[map]() -> eng::Transform* {
                                                WorldMap* shown = map.Get();
                                                return shown ? shown->arrLevelThumb.front()->transform()
                                                             : nullptr;
                                            },
                                            [map] {
                                                if (WorldMap* shown = map.Get()) {
                                                    shown->OnClickLevelStart(1);
                                                }
                                            }});
    tutorial->SetTarget(E_Type::COMPLETE_PIXEL, {[screen = map_.pixelLobby]() -> eng::Transform* {
                                                     PixelLobby* shown = screen.Get();
                                                     return shown ? shown->imagePixel->transform() : nullptr;
                                                 },
                                                 {}});
}

/// A tab screen goes under the bar of tabs, so the bar stays on top of it.
void AddTabScreen(Lobby& lobby_, E_Place ePlace_, eng::SceneObject* goScreen_) {
    const eng::Transform* bar = lobby_.lobbyButtonPixel->transform()->parent();
    goScreen_->transform()->SetSiblingIndex(bar->GetSiblingIndex());
    lobby_.SetTabScreen(ePlace_, goScreen_);
}

} // namespace

void LobbyModule::Install(ModuleContext& context_) {
    eng::Canvas* canvas = UiFactory::Canvas("LobbyCanvas", SORTING_ORDER, context_.bindingList);
    Lobby* lobby = LobbyView::Build(canvas->transform());
    lobby->shop = PopupShopView::Build(lobby->transform(), true);
    AddTabScreen(*lobby, E_Place::SHOP, lobby->shop->gameObject());
    AddTabScreen(*lobby, E_Place::SKIN, SkinLobbyView::Build(lobby->transform())->gameObject());
    AddTabScreen(*lobby, E_Place::SETTING, SettingLobbyView::Build(lobby->transform())->gameObject());
    canvas->gameObject()->AddComponent<FullScreenSwitch>();
    // As the tab button does: already at the shop, nothing changes.
    TopGoodsUIView::Build(canvas->transform())->delegateShowShopTab =
        BindRef(lobby, [](Lobby& self_) { self_.OnClickShop(); });
    PixelLobby* screen = lobby->worldMap->pixelLobby.Get();
    context_.routing.SetPlaceBackKey(E_Place::PIXEL_LOBBY,
                                     BindRef(screen, [](PixelLobby& self_) { self_.ScaleDown(); }));
}

void LobbyModule::OnBoot() {
    // A scene built without this folder has no world map to fill.
    if (!Lobby::HasInstance()) {
        return;
    }
    // The picture model and the curtain are the game folder's: reached once every screen is awake.
    Lobby* lobby = Lobby::Instance();
    WorldMap* map = lobby->worldMap.Get();
    SeatPictureModel(*map->pixelLobby);
    TieCurtain(*lobby, *TopGoodsUI::Instance());
    map->SetData();
    map->CreateCurrentTexture();
    map->worldMapDirection->SetButtonShow();
    SetTutorialTargets(*map);
    TopGoodsUI::Instance()->SetCoin(UserInfo::Instance()->coin());
    // The cells need the skin table and the player's skins, both loaded by now.
    lobby->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>()->Initialize();
    FullScreenSwitch::ApplyStored();
}
