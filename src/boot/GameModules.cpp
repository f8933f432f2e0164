#include "boot/GameModules.h"

#include "frame/ModuleRegistry.h"
#include "popups/PopupsModule.h"

void GameModules::AddAll() {
    ModuleRegistry::Instance()->Add(PopupsModule::NAME, PopupsModule::Install);
}
