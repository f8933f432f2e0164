#pragma once

#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <pqxx/connection>
#include <pqxx/notification>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace server {

/// The service's data in PostgreSQL (15), which several service processes may share: the schema is
/// migrated under an advisory lock, and every record write is announced with NOTIFY so each process tells
/// its own open streams.
class PostgresStorage : public Storage {
public:
    /// Connects (libpq connection string) and brings the schema to the current version.
    PostgresStorage(const std::string& strConnection_, std::size_t nConnections_);
    ~PostgresStorage() override;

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
    void StopWatchingRecords() override;

    /// The NOTIFY channel that carries the user id of each record write.
    static constexpr const char* CHANNEL = "glintra_records";

private:
    [[nodiscard]] std::unique_ptr<pqxx::connection> Connect() const;

    std::string _strConnection;
    ConnectionPool<pqxx::connection> _pool;
    std::atomic<bool> _bStopping{false};
    std::unique_ptr<pqxx::connection> _listenConnection;
    std::unique_ptr<pqxx::notification_receiver> _receiver;
    std::thread _listener;
};

} // namespace server
