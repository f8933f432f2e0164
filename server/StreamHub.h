#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace server {

/// The open value-changed streams, by user id. A save is published to every stream its owner has open;
/// each stream's request thread waits for its next message.
class StreamHub {
public:
    class Subscription;

    /// Each open stream holds a request thread, so their number is capped below the threads'.
    explicit StreamHub(std::size_t nMaxOpen_) : _nMaxOpen(nMaxOpen_) {}

    /// A new stream for the user; it receives what is published from now on. Null when the cap is reached.
    [[nodiscard]] std::shared_ptr<Subscription> Subscribe(const std::string& strUserId_);
    void Unsubscribe(const std::shared_ptr<Subscription>& subscription_);
    /// Queues the message on every open stream of the user.
    void Publish(const std::string& strUserId_, const std::string& strMessage_);
    /// Ends every stream (the service is stopping); later subscriptions are closed at once.
    void Close();

    /// One open stream: a queue of messages and whether the hub has closed it.
    class Subscription {
    public:
        /// The next message, or empty when none came within the wait or the stream is closed.
        [[nodiscard]] std::optional<std::string> Next(std::chrono::milliseconds wait_);
        [[nodiscard]] bool IsClosed() const;

    private:
        friend class StreamHub;
        void Push(const std::string& strMessage_);
        void Shut();

        mutable std::mutex _mutex;
        std::condition_variable _arrived;
        std::deque<std::string> _listMessages;
        bool _bClosed = false;
        std::string _strUserId;
    };

private:
    const std::size_t _nMaxOpen;
    std::mutex _mutex;
    std::multimap<std::string, std::shared_ptr<Subscription>> _dicOpen;
    bool _bClosed = false;
};

} // namespace server
