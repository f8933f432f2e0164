#include "app/DevOpenGame.h"

#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "data/TableManager.h"
#include "data/Table_levelRow.h"
#include "engine/core/SceneObject.h"
#include "game/GameModule.h"

namespace app {

void DevOpenGame::Start(int nLevel_, int nGroup_) {
    eng::SceneObject* object = eng::SceneObject::Create("DevOpenGame");
    eng::DontDestroyOnLoad(object);
    auto* entry = object->AddComponent<DevOpenGame>();
    entry->nLevel = nLevel_;
    entry->nGroup = nGroup_;
}

void DevOpenGame::Update() {
    // The level table is published in the same step that starts the services, so its presence a frame
    // later means the boot is through.
    if (!Container::HasInstance() || !TableManager::Instance()->Table<Table_levelRow>()) {
        return;
    }
    if (InitScreen* screen = Container::Instance()->initScreen.Get()) {
        eng::Destroy(screen->gameObject());
    }
    (void)GameModule::OpenGame(nLevel, nGroup);
    eng::Destroy(gameObject());
}

} // namespace app
