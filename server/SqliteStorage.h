#pragma once

#include "server/ConnectionPool.h"
#include "server/SqliteConnection.h"
#include "server/Storage.h"

#include <filesystem>
#include <mutex>

namespace server {

/// The service's data in one SQLite file (WAL), private to one process.
class SqliteStorage : public Storage {
public:
    /// Opens or makes the file and brings its schema to the current version.
    SqliteStorage(const std::filesystem::path& file_, std::size_t nConnections_);

    StoredUser SignIn(const std::string& strName_, const std::string& strEmail_,
                      std::int64_t nNowMs_) override;
    [[nodiscard]] std::optional<StoredUser> FindUser(const std::string& strId_) override;
    void AddAuthCode(const AuthCode& code_) override;
    std::optional<AuthCode> TakeAuthCode(const std::string& strCodeHash_, std::int64_t nNowMs_) override;
    [[nodiscard]] std::optional<std::string> ReadRecord(const std::string& strUserId_) override;
    void WriteRecord(const std::string& strUserId_, const std::string& strJson_,
                     std::int64_t nNowMs_) override;
    int AddCollected(E_Collection eCollection_, const std::vector<CollectedItem>& listItems_,
                     std::int64_t nNowMs_) override;
    [[nodiscard]] std::int64_t CountCollected(E_Collection eCollection_) override;
    bool WatchRecords(std::function<void(const std::string& strUserId_)> onChanged_) override;
    void StopWatchingRecords() override {}

    static constexpr const char* FILE_NAME = "glintra.db";

private:
    static void Migrate(SqliteConnection& connection_);
    /// Runs the work in a write transaction. SQLite has one writer at a time anyway; queueing writers here
    /// instead of in SQLite's busy handler (which sleeps in steps of up to 100 ms) keeps waits short.
    template <typename F> auto Write(F&& work_) {
        std::lock_guard lock(_writeMutex);
        return _pool.With([&](SqliteConnection& connection_) {
            return connection_.InWriteTransaction([&] { return work_(connection_); });
        });
    }

    std::mutex _writeMutex;
    ConnectionPool<SqliteConnection> _pool;
};

} // namespace server
