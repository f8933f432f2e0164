#include "frame/ResetRegistry.h"

#include "frame/Debug.h"

#include <algorithm>

void ResetRegistry::Add(const std::string& strName_, std::function<void()> onReset_) {
    auto found = std::find_if(_listEntry.begin(), _listEntry.end(),
                              [&strName_](const Entry& entry) { return entry.strName == strName_; });
    if (found != _listEntry.end()) {
        found->onReset = std::move(onReset_);
        return;
    }
    _listEntry.push_back({strName_, std::move(onReset_)});
}

void ResetRegistry::ResetAll() {
    // A reset may register another; walk by index over what is there now.
    const std::size_t count = _listEntry.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (std::function<void()> onReset = _listEntry[i].onReset) {
            Debug::Log("reset: " + _listEntry[i].strName);
            onReset();
        }
    }
}

std::vector<std::string> ResetRegistry::names() const {
    std::vector<std::string> result;
    for (const Entry& entry : _listEntry) {
        result.push_back(entry.strName);
    }
    return result;
}
