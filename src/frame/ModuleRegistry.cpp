#include "frame/ModuleRegistry.h"

#include <algorithm>

void ModuleRegistry::Add(const std::string& strName_, InstallCallback onInstall_) {
    auto found = std::find_if(_listEntry.begin(), _listEntry.end(),
                              [&strName_](const Entry& entry) { return entry.strName == strName_; });
    if (found != _listEntry.end()) {
        found->onInstall = std::move(onInstall_);
        return;
    }
    _listEntry.push_back({strName_, std::move(onInstall_)});
}

void ModuleRegistry::Remove(const std::string& strName_) {
    std::erase_if(_listEntry, [&strName_](const Entry& entry) { return entry.strName == strName_; });
}

void ModuleRegistry::InstallAll(ModuleContext& context_) const {
    for (const Entry& entry : _listEntry) {
        if (entry.onInstall) {
            entry.onInstall(context_);
        }
    }
}

std::vector<std::string> ModuleRegistry::names() const {
    std::vector<std::string> result;
    for (const Entry& entry : _listEntry) {
        result.push_back(entry.strName);
    }
    return result;
}
