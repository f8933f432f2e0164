#include "boot/GameModules.h"

#include "frame/ModuleRegistry.h"
#include "game/GameModule.h"

void GameModules::AddAll() {
    ModuleRegistry::Instance()->Add(GameModule::NAME, GameModule::Install);
}
