#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

/// Callbacks kept in the order their names were first added; adding a name again replaces its callback
/// in place. The registries of folders and resets are built on it.
template <typename Callback> class NamedCallbackList {
public:
    void Add(const std::string& strName_, Callback onCall_) {
        auto found = std::find_if(_listEntry.begin(), _listEntry.end(),
                                  [&strName_](const Entry& entry) { return entry.strName == strName_; });
        if (found != _listEntry.end()) {
            found->onCall = std::move(onCall_);
            return;
        }
        _listEntry.push_back({strName_, std::move(onCall_)});
    }

    void Remove(const std::string& strName_) {
        std::erase_if(_listEntry, [&strName_](const Entry& entry) { return entry.strName == strName_; });
    }

    /// Calls `visit_(name, callback)` for each set callback, in order, over the entries there are now: a
    /// callback may add another, which waits for the next walk.
    template <typename Visit> void ForEach(Visit visit_) const {
        const std::size_t count = _listEntry.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: the callback may replace itself.
            if (Callback onCall = _listEntry[i].onCall) {
                visit_(_listEntry[i].strName, onCall);
            }
        }
    }

    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Entry& entry : _listEntry) {
            result.push_back(entry.strName);
        }
        return result;
    }

private:
    struct Entry {
        std::string strName;
        Callback onCall;
    };
    std::vector<Entry> _listEntry;
};
