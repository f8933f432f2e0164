/*
 * Hands each folder's name and install function to the module registry; nothing is installed until
 * ContainerScene::Build calls InstallAll, so this has to run first.
 */
#include "boot/GameModules.h"

#include "bonus/BonusModule.h"
#include "frame/ModuleRegistry.h"
#include "game/GameModule.h"
#include "lobby/LobbyModule.h"
#include "popups/PopupsModule.h"

void GameModules::AddAll() {
    ModuleRegistry::Instance()->Add(GameModule::NAME, GameModule::Install);
    ModuleRegistry::Instance()->Add(LobbyModule::NAME, LobbyModule::Install);
    ModuleRegistry::Instance()->Add(PopupsModule::NAME, PopupsModule::Install);
    ModuleRegistry::Instance()->Add(BonusModule::NAME, BonusModule::Install);
}
