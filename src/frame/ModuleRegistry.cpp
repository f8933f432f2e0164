/*
 * Runs the install callbacks in list order, passing each the same context.
 */
#include "frame/ModuleRegistry.h"

void ModuleRegistry::InstallAll(ModuleContext& context_) const {
    _listInstall.ForEach([&context_](const std::string& /*strName_*/, const InstallCallback& onInstall_) {
        onInstall_(context_);
    });
}
