/*
 * Wraps one SQLite connection: Open replaces any earlier one, Execute and QueryText run SQL once,
 * and Prepare hands out statements for repeated use. Statements keep a plain pointer to the
 * connection, so they have to be gone before it closes.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

namespace {
constexpr int kBusyTimeoutMilliseconds = 250;
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

// The source is left without a connection, so only one object closes it.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : _database(std::exchange(other._database, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        _database = std::exchange(other._database, nullptr);
    }
    return *this;
}

int SqliteDatabase::Open(const std::string& path) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int result = sqlite3_open_v2(path.c_str(), &_database, flags, nullptr);
    if (result != SQLITE_OK) {
        Close(); // sqlite3_open_v2 may hand back a handle even when it fails
        return result;
    }
    // Another process writing the same file (a tool) delays us briefly instead of failing the write.
    sqlite3_busy_timeout(_database, kBusyTimeoutMilliseconds);
    return result;
}

void SqliteDatabase::Close() {
    if (_database != nullptr) {
        // With statements still alive, sqlite3_close_v2 succeeds but delays the real close until
        // the last one is finalized.
        sqlite3_close_v2(_database);
        _database = nullptr;
    }
}

void SqliteDatabase::CloseKeepingFiles() {
    if (_database != nullptr) {
        // By default, closing the last connection copies the WAL into the database and deletes it.
        sqlite3_db_config(_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    Close();
}

int SqliteDatabase::Execute(const char* sql) {
    return sqlite3_exec(_database, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::QueryText(const char* sql) {
    SqliteStatement statement = Prepare(sql);
    // Only the first column of the first row is used, and an error looks the same as an empty
    // text; callers that care ask ErrorCode.
    if (!statement || statement.Step() != SqliteStep::Row) {
        return {};
    }
    return statement.ColumnText(0);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so `sql` needs no terminating zero. The persistent flag tells SQLite
    // that the statement will be kept and reused.
    if (sqlite3_prepare_v3(_database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(_database, statement);
}

int SqliteDatabase::ErrorCode() const {
    // Without a connection the answer is the general SQLITE_ERROR, which PreferenceStore does not
    // count as damage.
    return _database != nullptr ? (sqlite3_errcode(_database) & 0xff) : SQLITE_ERROR;
}

std::string SqliteDatabase::ErrorMessage() const {
    return _database != nullptr ? sqlite3_errmsg(_database) : "no database";
}

} // namespace eng
