#pragma once

#include "frame/NamedCallbackList.h"
#include "frame/Singleton.h"

#include <functional>
#include <string>
#include <vector>

/// The resets a reconnect runs before the scenes are built again: each service that keeps state across
/// scene loads registers its own when it starts, so the reconnect path names none of them.
class ResetRegistry : public Singleton<ResetRegistry> {
public:
    /// Registers a reset under a name; a second registration of a name replaces the first and keeps its
    /// place in the order.
    void Add(const std::string& strName_, std::function<void()> onReset_) {
        _listReset.Add(strName_, std::move(onReset_));
    }
    /// Runs every reset in the order they were first registered.
    void ResetAll();
    /// The registered names, in order.
    [[nodiscard]] std::vector<std::string> names() const { return _listReset.names(); }

private:
    NamedCallbackList<std::function<void()>> _listReset;
};
