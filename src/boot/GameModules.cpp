#include "boot/GameModules.h"

#include "frame/ModuleRegistry.h"
#include "game/GameModule.h"
#include "lobby/LobbyModule.h"

void GameModules::AddAll() {
    ModuleRegistry::Instance()->Add(GameModule::NAME, GameModule::Install);
    ModuleRegistry::Instance()->Add(LobbyModule::NAME, LobbyModule::Install);
}
