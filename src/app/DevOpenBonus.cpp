#include "app/DevOpenBonus.h"

#include "bonus/BonusModule.h"
#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "data/TableManager.h"
#include "data/Table_levelRow.h"
#include "engine/core/SceneObject.h"

namespace app {

void DevOpenBonus::Start(int nLevel_) {
    eng::SceneObject* object = eng::SceneObject::Create("DevOpenBonus");
    eng::DontDestroyOnLoad(object);
    object->AddComponent<DevOpenBonus>()->nLevel = nLevel_;
}

void DevOpenBonus::Update() {
    if (_bOpened) {
        // The rain starts as if the player had touched the catcher, so a run without input shows it.
        PixelShowerGame* stage = PixelShowerGame::Instance();
        if (stage->eState() == PixelShowerGame::E_State::READY) {
            stage->pixelReceiver->OnPress();
            eng::Destroy(gameObject());
        }
        return;
    }
    // As for the tile game: the level table is published in the step that starts the services.
    if (!Container::HasInstance() || !TableManager::Instance()->Table<Table_levelRow>()) {
        return;
    }
    if (InitScreen* screen = Container::Instance()->initScreen.Get()) {
        eng::Destroy(screen->gameObject());
    }
    BonusModule::OpenBonus(nLevel);
    _bOpened = true;
}

} // namespace app
