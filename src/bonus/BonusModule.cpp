#include "bonus/BonusModule.h"

#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "bonus/PixelShowerGameView.h"
#include "bonus/RewardedAdLink.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "game/PixelManager.h"
#include "lobby/Lobby.h"
#include "lobby/WorldMap.h"
#include "popups/PopupManager.h"
#include "popups/PopupShowerGameClear.h"
#include "services/ADMobManager.h"

namespace {

void OpenClear(int nCoin_) {
    if (auto* popup = PopupManager::Instance()->Show<PopupShowerGameClear>(E_Resource::PopupShowGameClear)) {
        popup->SetData(nCoin_);
    }
}

// The stage's two rewarded advertisements go to the advertising service by their places.
void ShowRewardAD(const std::string& strPlacement_, std::function<void()> onRewarded_) {
    const auto place = strPlacement_ == PixelReceiver::AD_PLACEMENT
                           ? ADMobManager::E_RewardPlace::PIXEL_RECEIVER
                           : ADMobManager::E_RewardPlace::POPUP_SHOWER_GAME_CLEAR;
    ADMobManager::Instance()->ShowRewardADAt(place, std::move(onRewarded_));
}

void OpenPause() {
    (void)PopupManager::Instance()->Show(E_Resource::PopupShowerGamePause);
}

// The place GAME is the tile game's and the stage's: whichever shows takes the back key and focus loss.
void PauseWhatShows() {
    if (PixelShowerGame::HasInstance() && PixelShowerGame::Instance()->IsShow()) {
        PixelShowerGame::Instance()->Pause();
    } else if (Game::HasInstance()) {
        Game::Instance()->Pause();
    }
}

// Entered from the world map through the curtain, which keeps the lobby shown under the stage.
void MarkWorldMapCleared() {
    if (!Lobby::HasInstance()) {
        return;
    }
    if (WorldMap* map = Lobby::Instance()->worldMap.Get()) {
        map->ClearPixelShower();
    }
}

void ShowGoodsAgain() {
    if (const auto& showGoods = GameLoading::Instance()->delegateShowGoods) {
        showGoods(true);
    }
}

void ShowFromWorldMap() {
    PixelShowerGame::Instance()->Show(&MarkWorldMapCleared, &ShowGoodsAgain);
}

} // namespace

void BonusModule::Install(ModuleContext& context_) {
    PixelShowerGame* stage = PixelShowerGameView::Build(context_.bindingList);
    stage->delegateClear = &OpenClear;
    stage->delegatePause = &OpenPause;
    RewardedAdLink::Instance()->delegateShowRewardAD = &ShowRewardAD;
    // The curtain is built but not yet awake, so asking for its instance here would make a second one.
    if (auto* curtain = context_.bindingList->gameObject()->GetComponentInChildren<GameLoading>(true)) {
        curtain->delegateShowPixelShower = &ShowFromWorldMap;
    }
    context_.routing.SetPlaceBackKey(E_Place::GAME, &PauseWhatShows);
    context_.routing.SetFocusLoss(E_Place::GAME, &PauseWhatShows);
}

void BonusModule::OpenBonus(int nLevel_) {
    UserInfo::Instance()->selectLevel = nLevel_;
    PixelManager* model = PixelManager::Instance();
    if (!model->OpenSaveData(nLevel_)) {
        model->CreateBrandNew(nLevel_);
    }
    PixelShowerGame::Instance()->Show();
}
