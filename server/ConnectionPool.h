#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

/// A fixed set of database connections shared by the request threads: a thread borrows one for one
/// transaction, waiting while all are lent.
template <typename T> class ConnectionPool {
public:
    /// Makes all connections at once, so a bad address fails at start and not at the first request.
    ConnectionPool(std::size_t nSize_, const std::function<std::unique_ptr<T>()>& make_) {
        for (std::size_t i = 0; i < nSize_; ++i) {
            _listFree.push_back(make_());
        }
    }

    /// Runs the work with a borrowed connection and gives it back, also when the work throws.
    template <typename F> auto With(F&& work_) {
        std::unique_ptr<T> connection = Borrow();
        struct GiveBack {
            ConnectionPool& pool;
            std::unique_ptr<T>& connection;
            ~GiveBack() { pool.Return(std::move(connection)); }
        } giveBack{*this, connection};
        return work_(*connection);
    }

private:
    std::unique_ptr<T> Borrow() {
        std::unique_lock lock(_mutex);
        _free.wait(lock, [this] { return !_listFree.empty(); });
        std::unique_ptr<T> connection = std::move(_listFree.back());
        _listFree.pop_back();
        return connection;
    }

    void Return(std::unique_ptr<T> connection_) {
        {
            std::lock_guard lock(_mutex);
            _listFree.push_back(std::move(connection_));
        }
        _free.notify_one();
    }

    std::mutex _mutex;
    std::condition_variable _free;
    std::vector<std::unique_ptr<T>> _listFree;
};

} // namespace server
