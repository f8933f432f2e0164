/*
 * Routes messages by user id into the queues of open streams, where a thread waiting in Next takes
 * them out in order of arrival. The hub's mutex guards the map and its closed flag, while each
 * subscription's own mutex guards its queue. Publish and Close let go of the hub's lock before
 * they touch a subscription.
 */
#include "server/StreamHub.h"

#include <vector>

namespace server {

std::shared_ptr<StreamHub::Subscription> StreamHub::Subscribe(const std::string& strUserId_) {
    auto subscription = std::make_shared<Subscription>();
    subscription->_strUserId = strUserId_;
    std::lock_guard lock(_mutex);
    // The cap counts the streams of all users together.
    if (_dicOpen.size() >= _nMaxOpen) {
        return nullptr;
    }
    if (_bClosed) {
        // The caller gets a stream that is closed already and was not put in the map, so Next
        // returns empty at once.
        subscription->Shut();
    } else {
        _dicOpen.emplace(strUserId_, subscription);
    }
    return subscription;
}

void StreamHub::Unsubscribe(const std::shared_ptr<Subscription>& subscription_) {
    std::lock_guard lock(_mutex);
    auto [itBegin, itEnd] = _dicOpen.equal_range(subscription_->_strUserId);
    for (auto it = itBegin; it != itEnd; ++it) {
        // One user may have several streams, so the entry is matched by pointer. One that Close
        // has taken out is not found, and nothing happens.
        if (it->second == subscription_) {
            _dicOpen.erase(it);
            return;
        }
    }
}

void StreamHub::Publish(const std::string& strUserId_, const std::string& strMessage_) {
    std::vector<std::shared_ptr<Subscription>> listTargets;
    {
        std::lock_guard lock(_mutex);
        auto [itBegin, itEnd] = _dicOpen.equal_range(strUserId_);
        for (auto it = itBegin; it != itEnd; ++it) {
            listTargets.push_back(it->second);
        }
    }
    for (const auto& subscription : listTargets) {
        subscription->Push(strMessage_);
    }
}

void StreamHub::Close() {
    std::multimap<std::string, std::shared_ptr<Subscription>> dicClosing;
    {
        std::lock_guard lock(_mutex);
        _bClosed = true;
        // Flag and swap share one lock, so a concurrent Subscribe either lands in the swapped map
        // or sees the flag.
        dicClosing.swap(_dicOpen);
    }
    for (auto& [strUserId, subscription] : dicClosing) {
        subscription->Shut();
    }
}

std::optional<std::string> StreamHub::Subscription::Next(std::chrono::milliseconds wait_) {
    std::unique_lock lock(_mutex);
    _arrived.wait_for(lock, wait_, [this] { return _bClosed || !_listMessages.empty(); });
    // Closing wins over queued messages: those left are not delivered.
    if (_bClosed || _listMessages.empty()) {
        return std::nullopt;
    }
    std::string strMessage = std::move(_listMessages.front());
    _listMessages.pop_front();
    return strMessage;
}

bool StreamHub::Subscription::IsClosed() const {
    std::lock_guard lock(_mutex);
    return _bClosed;
}

void StreamHub::Subscription::Push(const std::string& strMessage_) {
    {
        std::lock_guard lock(_mutex);
        _listMessages.push_back(strMessage_);
    }
    _arrived.notify_all();
}

void StreamHub::Subscription::Shut() {
    {
        std::lock_guard lock(_mutex);
        _bClosed = true;
    }
    _arrived.notify_all();
}

} // namespace server
