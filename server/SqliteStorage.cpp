/*
 * Keeps users, authorization codes, records and collected items in SQLite through a pool of
 * connections. Writes queue on one mutex, then borrow a connection and run in a transaction; reads
 * borrow one without the mutex. The schema is migrated in the constructor, before any other method
 * can run. Uniqueness and single use are decided inside single SQL statements, with conflict
 * clauses and RETURNING, rather than by reading first and writing later.
 */
#include "server/SqliteStorage.h"

#include "server/StorageRules.h"
#include "server/UserId.h"

namespace server {

namespace {

// Schema steps; step i brings version i to i + 1. A new step is appended, never edited.
const std::vector<std::string> SQLITE_MIGRATIONS = {
    R"(CREATE TABLE users(id TEXT PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE,
                          created_ms INTEGER NOT NULL);
       CREATE TABLE auth_codes(code_hash TEXT PRIMARY KEY, challenge TEXT NOT NULL, redirect_uri TEXT NOT NULL,
                               user_id TEXT NOT NULL REFERENCES users(id), expires_ms INTEGER NOT NULL,
                               used INTEGER NOT NULL DEFAULT 0);
       CREATE TABLE records(user_id TEXT PRIMARY KEY REFERENCES users(id), data TEXT NOT NULL,
                            updated_ms INTEGER NOT NULL);
       CREATE TABLE events(id INTEGER PRIMARY KEY, user_id TEXT, seq INTEGER, name TEXT NOT NULL,
                           params TEXT NOT NULL, time_ms INTEGER, received_ms INTEGER NOT NULL);
       CREATE UNIQUE INDEX events_sender ON events(user_id, seq);
       CREATE TABLE crashes(id INTEGER PRIMARY KEY, user_id TEXT, seq INTEGER, message TEXT NOT NULL,
                            stack TEXT NOT NULL, time_ms INTEGER, received_ms INTEGER NOT NULL);
       CREATE UNIQUE INDEX crashes_sender ON crashes(user_id, seq);)",
};

// An empty optional becomes SQL NULL. A unique index treats NULLs as different from each other, so
// items lacking a user id or sequence number never collide.
SqliteConnection::Value Optional(const std::optional<std::string>& value_) {
    return value_ ? SqliteConnection::Value(*value_) : SqliteConnection::Value(nullptr);
}

SqliteConnection::Value Optional(const std::optional<std::int64_t>& value_) {
    return value_ ? SqliteConnection::Value(*value_) : SqliteConnection::Value(nullptr);
}

// The columns must come as id, name, email. Each is dereferenced unchecked, so all three must be
// non-null text.
StoredUser UserOf(const SqliteConnection::Row& row_) {
    return {*SqliteConnection::Text(row_[0]), *SqliteConnection::Text(row_[1]),
            *SqliteConnection::Text(row_[2])};
}

} // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file_, std::size_t nConnections_)
    : _pool(nConnections_, [&file_] { return std::make_unique<SqliteConnection>(file_); }) {
    // One connection is enough, because the schema lives in the file and not in the connection.
    _pool.With([](SqliteConnection& connection_) { Migrate(connection_); });
}

// Table, steps and version number commit together, so a failing step leaves the old version in
// place and the next start tries again from there. Taking the write lock first makes a second
// migrating connection wait and then read the finished version.
void SqliteStorage::Migrate(SqliteConnection& connection_) {
    connection_.InWriteTransaction([&] {
        connection_.Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
        const auto listRows = connection_.Query("SELECT version FROM schema_version", {});
        // A new file has no row and counts as version 0: the single step runs and 1 is stored. The
        // next start reads 1 and the loop does nothing.
        std::int64_t nVersion = listRows.empty() ? 0 : *SqliteConnection::Integer(listRows[0][0]);
        if (listRows.empty()) {
            // Without this row the UPDATE at the end would match nothing and the version would be
            // lost.
            connection_.Query("INSERT INTO schema_version(version) VALUES(0)", {});
        }
        for (; nVersion < static_cast<std::int64_t>(SQLITE_MIGRATIONS.size()); ++nVersion) {
            connection_.Execute(SQLITE_MIGRATIONS[static_cast<std::size_t>(nVersion)]);
        }
        connection_.Query("UPDATE schema_version SET version = ?", {nVersion});
    });
}

// A new id is offered on each call but used only when the e-mail is new. On a conflict just the
// name changes, and RETURNING gives the stored row: signing in as "Ann" and later as "Anna" with
// one address returns the first id with the name "Anna". The address is normalised before the
// insert because the UNIQUE column compares exact text.
StoredUser SqliteStorage::SignIn(const std::string& strName_, const std::string& strEmail_,
                                 std::int64_t nNowMs_) {
    return Write([&](SqliteConnection& connection_) {
        const auto listRows = connection_.Query(
            "INSERT INTO users(id, name, email, created_ms) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(email) DO UPDATE SET name = excluded.name RETURNING id, name, email",
            {UserId::Make(), strName_, StorageRules::NormalEmail(strEmail_), nNowMs_});
        return UserOf(listRows.at(0));
    });
}

std::optional<StoredUser> SqliteStorage::FindUser(const std::string& strId_) {
    return _pool.With([&](SqliteConnection& connection_) -> std::optional<StoredUser> {
        const auto listRows = connection_.Query("SELECT id, name, email FROM users WHERE id = ?", {strId_});
        if (listRows.empty()) {
            return std::nullopt;
        }
        return UserOf(listRows[0]);
    });
}

// The cutoff is reckoned from the new code's expiry, not from a clock. If codes were kept for 1000
// ms, adding one that expires at 5000 would delete those that expired before 4000. The user must
// already exist; otherwise the foreign key makes the insert throw and the deletion is rolled back
// too.
void SqliteStorage::AddAuthCode(const AuthCode& code_) {
    Write([&](SqliteConnection& connection_) {
        connection_.Query("DELETE FROM auth_codes WHERE expires_ms < ?",
                          {code_.nExpiresMs - StorageRules::CODE_KEPT_AFTER_EXPIRY_MS});
        connection_.Query(
            "INSERT INTO auth_codes(code_hash, challenge, redirect_uri, user_id, expires_ms) "
            "VALUES(?, ?, ?, ?, ?)",
            {code_.strCodeHash, code_.strChallenge, code_.strRedirectUri, code_.strUserId, code_.nExpiresMs});
    });
}

std::optional<AuthCode> SqliteStorage::TakeAuthCode(const std::string& strCodeHash_, std::int64_t nNowMs_) {
    return Write([&](SqliteConnection& connection_) -> std::optional<AuthCode> {
        // Test and mark are one statement, so of two requests with the same hash the second finds
        // used = 1 and gets no row. An unknown hash looks the same to the caller.
        const auto listRows =
            connection_.Query("UPDATE auth_codes SET used = 1 WHERE code_hash = ? AND used = 0 "
                              "RETURNING code_hash, challenge, redirect_uri, user_id, expires_ms",
                              {strCodeHash_});
        if (listRows.empty()) {
            return std::nullopt;
        }
        const auto& row = listRows[0];
        AuthCode code{*SqliteConnection::Text(row[0]), *SqliteConnection::Text(row[1]),
                      *SqliteConnection::Text(row[2]), *SqliteConnection::Text(row[3]),
                      *SqliteConnection::Integer(row[4])};
        // Returning empty still commits, so an expired code is marked used as well. A code
        // expiring at 5000 is refused when the time is 5000 and accepted at 4999.
        if (code.nExpiresMs <= nNowMs_) {
            return std::nullopt;
        }
        return code;
    });
}

std::optional<std::string> SqliteStorage::ReadRecord(const std::string& strUserId_) {
    // Reads skip the write mutex: in WAL mode they see the last committed data even while a writer
    // is busy.
    return _pool.With([&](SqliteConnection& connection_) -> std::optional<std::string> {
        const auto listRows = connection_.Query("SELECT data FROM records WHERE user_id = ?", {strUserId_});
        if (listRows.empty()) {
            return std::nullopt;
        }
        return SqliteConnection::Text(listRows[0][0]);
    });
}

// The whole record is replaced and the last write to commit wins; the times are not compared. A
// user id missing from the users table makes the foreign key throw.
void SqliteStorage::WriteRecord(const std::string& strUserId_, const std::string& strJson_,
                                std::int64_t nNowMs_) {
    Write([&](SqliteConnection& connection_) {
        connection_.Query(
            "INSERT INTO records(user_id, data, updated_ms) VALUES(?, ?, ?) ON CONFLICT(user_id) "
            "DO UPDATE SET data = excluded.data, updated_ms = excluded.updated_ms",
            {strUserId_, strJson_, nNowMs_});
    });
}

int SqliteStorage::AddCollected(E_Collection eCollection_, const std::vector<CollectedItem>& listItems_,
                                std::int64_t nNowMs_) {
    // Both statements take six parameters in the same order, so one loop serves both tables:
    // strName fills name or message, strDetail fills params or stack. Keep the orders matched when
    // changing either.
    const std::string strSql =
        eCollection_ == E_Collection::EVENTS
            ? "INSERT INTO events(user_id, seq, name, params, time_ms, received_ms) VALUES(?, ?, ?, ?, ?, ?) "
              "ON CONFLICT DO NOTHING"
            : "INSERT INTO crashes(user_id, seq, message, stack, time_ms, received_ms) VALUES(?, ?, ?, ?, ?, "
              "?) "
              "ON CONFLICT DO NOTHING";
    // One transaction covers the list, so an exception at any item discards those before it. An
    // empty list returns 0.
    return Write([&](SqliteConnection& connection_) {
        int nStored = 0;
        for (const CollectedItem& item : listItems_) {
            connection_.Query(strSql, {Optional(item.strUserId), Optional(item.nSeq), item.strName,
                                       item.strDetail, Optional(item.nTimeMs), nNowMs_});
            // Adds 1 for a stored row and 0 for one skipped as a repeat. New items from one user
            // numbered 7, 7 and 8 give 2; with no user id, all three are stored.
            nStored += connection_.Changes();
        }
        return nStored;
    });
}

std::int64_t SqliteStorage::CountCollected(E_Collection eCollection_) {
    const std::string strSql =
        eCollection_ == E_Collection::EVENTS ? "SELECT COUNT(*) FROM events" : "SELECT COUNT(*) FROM crashes";
    return _pool.With([&](SqliteConnection& connection_) {
        // COUNT gives one row even for an empty table, so both at(0) calls find a value.
        return *SqliteConnection::Integer(connection_.Query(strSql, {}).at(0).at(0));
    });
}

// The callback is dropped, so there is no watcher for StopWatchingRecords to end.
bool SqliteStorage::WatchRecords(std::function<void(const std::string&)>) {
    return false;
}

} // namespace server
