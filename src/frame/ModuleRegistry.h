#pragma once

#include "frame/ModuleContext.h"
#include "frame/NamedCallbackList.h"
#include "frame/Singleton.h"

#include <functional>
#include <string>
#include <vector>

/// The folders that add screens, popups and services to the "Container" scene. Each folder has one
/// install function that registers its own templates and handlers; the program adds the folders once,
/// and every build of the scene (the first boot and each reconnect) installs them in that order.
class ModuleRegistry : public Singleton<ModuleRegistry> {
public:
    using InstallCallback = std::function<void(ModuleContext&)>;

    /// Adds a folder's install function; a second one under the same name replaces the first.
    void Add(const std::string& strName_, InstallCallback onInstall_) {
        _listInstall.Add(strName_, std::move(onInstall_));
    }
    /// Drops a folder (tests add their own and take them away again).
    void Remove(const std::string& strName_) { _listInstall.Remove(strName_); }
    /// Installs every folder in the order they were added.
    void InstallAll(ModuleContext& context_) const;
    [[nodiscard]] std::vector<std::string> names() const { return _listInstall.names(); }

private:
    NamedCallbackList<InstallCallback> _listInstall;
};
