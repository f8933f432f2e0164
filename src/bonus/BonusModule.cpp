#include "bonus/BonusModule.h"

#include "bonus/PixelShowerGame.h"
#include "bonus/PixelShowerGameView.h"
#include "data/UserInfo.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "game/Game.h"
#include "game/PixelManager.h"
#include "popups/PopupManager.h"
#include "popups/PopupShowerGameClear.h"

namespace {

void OpenClear(int nCoin_) {
    if (auto* popup = PopupManager::Instance()->Show<PopupShowerGameClear>(E_Resource::PopupShowGameClear)) {
        popup->SetData(nCoin_);
    }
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

} // namespace

void BonusModule::Install(ModuleContext& context_) {
    PixelShowerGame* stage = PixelShowerGameView::Build(context_.bindingList);
    stage->delegateClear = &OpenClear;
    stage->delegatePause = &OpenPause;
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
