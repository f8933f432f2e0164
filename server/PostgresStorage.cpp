/*
 * Keeps accounts, sign-in codes, player records and collected items in PostgreSQL. Each operation
 * borrows a connection from the pool, runs prepared statements in one transaction and commits
 * before its result counts, so an exception on the way rolls the whole operation back. Record
 * changes travel separately: WriteRecord sends a notification with its commit, and a listener
 * thread with a connection of its own hands the user id to the callback given to WatchRecords.
 * That thread uses members of this object, so it must be joined before they go.
 */
#include "server/PostgresStorage.h"

#include "server/StorageRules.h"
#include "server/UserId.h"

#include <pqxx/pqxx>

#include <iostream>

namespace server {

namespace {

// Schema steps; step i brings version i to i + 1. A new step is appended, never edited.
const std::vector<std::string> POSTGRES_MIGRATIONS = {
    R"(CREATE TABLE users(id TEXT PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE,
                          created_ms BIGINT NOT NULL);
       CREATE TABLE auth_codes(code_hash TEXT PRIMARY KEY, challenge TEXT NOT NULL, redirect_uri TEXT NOT NULL,
                               user_id TEXT NOT NULL REFERENCES users(id), expires_ms BIGINT NOT NULL,
                               used BOOLEAN NOT NULL DEFAULT FALSE);
       CREATE INDEX auth_codes_expiry ON auth_codes(expires_ms);
       CREATE TABLE records(user_id TEXT PRIMARY KEY REFERENCES users(id), data TEXT NOT NULL,
                            updated_ms BIGINT NOT NULL);
       CREATE TABLE events(id BIGSERIAL PRIMARY KEY, user_id TEXT, seq BIGINT, name TEXT NOT NULL,
                           params TEXT NOT NULL, time_ms BIGINT, received_ms BIGINT NOT NULL);
       CREATE UNIQUE INDEX events_sender ON events(user_id, seq);
       CREATE TABLE crashes(id BIGSERIAL PRIMARY KEY, user_id TEXT, seq BIGINT, message TEXT NOT NULL,
                            stack TEXT NOT NULL, time_ms BIGINT, received_ms BIGINT NOT NULL);
       CREATE UNIQUE INDEX crashes_sender ON crashes(user_id, seq);)",
};

// Any constant shared by every process of this service: the migration runs in one of them at a time.
constexpr long MIGRATION_LOCK = 0x676c696e;

// Connect prepares these on each connection, and the methods below call them by name, with
// parameters and result columns matched by position. "sign_in" updates on conflict instead of
// doing nothing because RETURNING gives a row only for an inserted or updated one; the existing id
// is kept and the name replaced. "take_code" tests and sets the used mark in a single UPDATE, so
// of two simultaneous attempts only one gets the row.
const std::vector<std::pair<const char*, const char*>> STATEMENTS = {
    {"sign_in", "INSERT INTO users(id, name, email, created_ms) VALUES($1, $2, $3, $4) "
                "ON CONFLICT(email) DO UPDATE SET name = excluded.name RETURNING id, name, email"},
    {"find_user", "SELECT id, name, email FROM users WHERE id = $1"},
    {"forget_codes", "DELETE FROM auth_codes WHERE expires_ms < $1"},
    {"add_code", "INSERT INTO auth_codes(code_hash, challenge, redirect_uri, user_id, expires_ms) "
                 "VALUES($1, $2, $3, $4, $5)"},
    {"take_code", "UPDATE auth_codes SET used = TRUE WHERE code_hash = $1 AND NOT used "
                  "RETURNING code_hash, challenge, redirect_uri, user_id, expires_ms"},
    {"read_record", "SELECT data FROM records WHERE user_id = $1"},
    {"write_record", "INSERT INTO records(user_id, data, updated_ms) VALUES($1, $2, $3) ON CONFLICT(user_id) "
                     "DO UPDATE SET data = excluded.data, updated_ms = excluded.updated_ms"},
    {"announce_record", "SELECT pg_notify($1, $2)"},
    {"add_event", "INSERT INTO events(user_id, seq, name, params, time_ms, received_ms) "
                  "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING"},
    {"add_crash", "INSERT INTO crashes(user_id, seq, message, stack, time_ms, received_ms) "
                  "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING"},
    {"count_events", "SELECT COUNT(*) FROM events"},
    {"count_crashes", "SELECT COUNT(*) FROM crashes"},
};

// Brings the schema up to date in one transaction, so a failing step leaves both the tables and
// the version as they were. On a new database the version starts at 0, step 0 runs, and 1 is
// stored.
void Migrate(pqxx::connection& connection_) {
    pqxx::work work(connection_);
    // Taken before anything is read and held until the transaction ends: a second process waits
    // here, then reads the version the first one committed and skips the steps already done.
    work.exec1("SELECT pg_advisory_xact_lock(" + std::to_string(MIGRATION_LOCK) + ")");
    work.exec0("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    const pqxx::result rows = work.exec("SELECT version FROM schema_version");
    int nVersion = rows.empty() ? 0 : rows[0][0].as<int>();
    if (rows.empty()) {
        work.exec0("INSERT INTO schema_version(version) VALUES(0)");
    }
    for (; nVersion < static_cast<int>(POSTGRES_MIGRATIONS.size()); ++nVersion) {
        work.exec0(POSTGRES_MIGRATIONS[static_cast<std::size_t>(nVersion)]);
    }
    work.exec0("UPDATE schema_version SET version = " + std::to_string(nVersion));
    work.commit();
}

// Relies on the column order id, name, email, which "sign_in" and "find_user" both return.
StoredUser UserOf(const pqxx::row& row_) {
    return {row_[0].as<std::string>(), row_[1].as<std::string>(), row_[2].as<std::string>()};
}

/// Hands each notification's payload (a user id) to the callback.
class RecordReceiver : public pqxx::notification_receiver {
public:
    // Constructing the base class starts listening on the channel, and destroying it stops, so the
    // connection must outlive this object.
    RecordReceiver(pqxx::connection& connection_, std::function<void(const std::string&)> onChanged_)
        : pqxx::notification_receiver(connection_, PostgresStorage::CHANNEL),
          _onChanged(std::move(onChanged_)) {}

    // The second argument, the notifying backend's process id, is ignored, so this process's own
    // writes are reported as well.
    void operator()(const std::string& strPayload_, int) override { _onChanged(strPayload_); }

private:
    std::function<void(const std::string&)> _onChanged;
};

} // namespace

// The pool makes its connections through Connect, which reads _strConnection, so the string has to
// be set before the pool asks for one.
PostgresStorage::PostgresStorage(const std::string& strConnection_, std::size_t nConnections_)
    : _strConnection(strConnection_), _pool(nConnections_, [this] { return Connect(); }) {
    _pool.With([](pqxx::connection& connection_) { Migrate(connection_); });
}

// The listener must be joined here: destroying a std::thread that is still joinable ends the
// program.
PostgresStorage::~PostgresStorage() {
    StopWatchingRecords();
}

// Prepared statements belong to a single connection, so every new one, the listener's included,
// gets the whole set.
std::unique_ptr<pqxx::connection> PostgresStorage::Connect() const {
    auto connection = std::make_unique<pqxx::connection>(_strConnection);
    for (const auto& [pName, pSql] : STATEMENTS) {
        connection->prepare(pName, pSql);
    }
    return connection;
}

StoredUser PostgresStorage::SignIn(const std::string& strName_, const std::string& strEmail_,
                                   std::int64_t nNowMs_) {
    return _pool.With([&](pqxx::connection& connection_) {
        pqxx::work work(connection_);
        // The new id is used only when the e-mail is not yet known; otherwise the row keeps its
        // old id and that one is returned. The e-mail is normalised first because it is the key
        // that decides between the two.
        const pqxx::result rows = work.exec_prepared("sign_in", UserId::Make(), strName_,
                                                     StorageRules::NormalEmail(strEmail_), nNowMs_);
        StoredUser user = UserOf(rows.at(0));
        work.commit();
        return user;
    });
}

std::optional<StoredUser> PostgresStorage::FindUser(const std::string& strId_) {
    return _pool.With([&](pqxx::connection& connection_) -> std::optional<StoredUser> {
        pqxx::read_transaction work(connection_);
        const pqxx::result rows = work.exec_prepared("find_user", strId_);
        if (rows.empty()) {
            return std::nullopt;
        }
        return UserOf(rows[0]);
    });
}

void PostgresStorage::AddAuthCode(const AuthCode& code_) {
    _pool.With([&](pqxx::connection& connection_) {
        pqxx::work work(connection_);
        // Old codes are cleared whenever one is added. The cutoff is counted back from the new
        // code's expiry, not from the current time, so a row goes once it expired more than the
        // kept period before the new code will.
        work.exec_prepared0("forget_codes", code_.nExpiresMs - StorageRules::CODE_KEPT_AFTER_EXPIRY_MS);
        work.exec_prepared0("add_code", code_.strCodeHash, code_.strChallenge, code_.strRedirectUri,
                            code_.strUserId, code_.nExpiresMs);
        work.commit();
    });
}

std::optional<AuthCode> PostgresStorage::TakeAuthCode(const std::string& strCodeHash_, std::int64_t nNowMs_) {
    return _pool.With([&](pqxx::connection& connection_) -> std::optional<AuthCode> {
        pqxx::work work(connection_);
        const pqxx::result rows = work.exec_prepared("take_code", strCodeHash_);
        // Committed before the checks below, so an expired code is spent too; returning without a
        // commit would roll the used mark back.
        work.commit();
        if (rows.empty()) {
            return std::nullopt;
        }
        const pqxx::row row = rows[0];
        AuthCode code{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                      row[3].as<std::string>(), row[4].as<std::int64_t>()};
        // The expiry moment itself is too late: a code expiring at 5000 is good at 4999 and
        // refused at 5000.
        if (code.nExpiresMs <= nNowMs_) {
            return std::nullopt;
        }
        return code;
    });
}

std::optional<std::string> PostgresStorage::ReadRecord(const std::string& strUserId_) {
    return _pool.With([&](pqxx::connection& connection_) -> std::optional<std::string> {
        pqxx::read_transaction work(connection_);
        const pqxx::result rows = work.exec_prepared("read_record", strUserId_);
        // No row means the player has never had a record written, which is reported as nothing and
        // not as an empty text.
        if (rows.empty()) {
            return std::nullopt;
        }
        return rows[0][0].as<std::string>();
    });
}

void PostgresStorage::WriteRecord(const std::string& strUserId_, const std::string& strJson_,
                                  std::int64_t nNowMs_) {
    _pool.With([&](pqxx::connection& connection_) {
        // The write and its announcement share a transaction: a rollback sends nothing, and a
        // listener that reads the record on being told finds the new data. Only the user id is
        // sent, since PostgreSQL limits a payload to less than 8000 bytes by default and a record
        // can be larger.
        pqxx::work work(connection_);
        work.exec_prepared0("write_record", strUserId_, strJson_, nNowMs_);
        // Delivered at commit, to every process listening, this one included.
        work.exec_prepared("announce_record", std::string(CHANNEL), strUserId_);
        work.commit();
    });
}

int PostgresStorage::AddCollected(E_Collection eCollection_, const std::vector<CollectedItem>& listItems_,
                                  std::int64_t nNowMs_) {
    // The two statements take the same six parameters, so an item's name and detail become a
    // crash's message and stack.
    const char* pStatement = eCollection_ == E_Collection::EVENTS ? "add_event" : "add_crash";
    return _pool.With([&](pqxx::connection& connection_) {
        pqxx::work work(connection_);
        int nStored = 0;
        for (const CollectedItem& item : listItems_) {
            // Adds 1 for a new row and 0 for one whose user and sequence number are already
            // stored, so a batch can be sent again: three items with one already present return 2.
            // Rows with a NULL user or sequence number never conflict under the unique index and
            // are always added.
            nStored +=
                static_cast<int>(work.exec_prepared(pStatement, item.strUserId, item.nSeq, item.strName,
                                                    item.strDetail, item.nTimeMs, nNowMs_)
                                     .affected_rows());
        }
        work.commit();
        return nStored;
    });
}

std::int64_t PostgresStorage::CountCollected(E_Collection eCollection_) {
    const char* pStatement = eCollection_ == E_Collection::EVENTS ? "count_events" : "count_crashes";
    return _pool.With([&](pqxx::connection& connection_) {
        pqxx::read_transaction work(connection_);
        // COUNT(*) gives exactly one row even for an empty table, which is what exec_prepared1
        // demands.
        return work.exec_prepared1(pStatement)[0].as<std::int64_t>();
    });
}

// Replaces any earlier watch. The callback runs on the listener thread, and the true result tells
// GameService that notifications will report the writes, so it does not publish them a second time
// itself.
bool PostgresStorage::WatchRecords(std::function<void(const std::string& strUserId_)> onChanged_) {
    StopWatchingRecords();
    // Listening before this returns, so no write after it is missed.
    _listenConnection = Connect();
    _receiver = std::make_unique<RecordReceiver>(*_listenConnection, std::move(onChanged_));
    // StopWatchingRecords above has just set this, so it must be cleared before the thread starts
    // or the loop would end at once.
    _bStopping = false;
    _listener = std::thread([this] {
        while (!_bStopping) {
            try {
                // Waits at most 0 s plus 200,000 microseconds, so a stop is noticed within about
                // 0.2 s even when no notification arrives.
                _listenConnection->await_notification(0, 200 * 1000);
            } catch (const std::exception& e) {
                std::cerr << "glintra-server: record notifications: " << e.what() << std::endl;
                // Keeps a lasting error from spinning the loop and flooding the log; a stop may
                // have to wait out this second.
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
    });
    return true;
}

// The order matters: the thread is joined while the connection it waits on still exists, then the
// receiver goes before the connection it is registered with. With no watch running each step does
// nothing, so repeated calls are fine.
void PostgresStorage::StopWatchingRecords() {
    _bStopping = true;
    if (_listener.joinable()) {
        _listener.join();
    }
    _receiver.reset();
    _listenConnection.reset();
}

} // namespace server
