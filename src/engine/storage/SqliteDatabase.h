#pragma once

#include "engine/storage/SqliteStatement.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

/// Owns one SQLite connection (sqlite3*); closed on destruction. Move-only. Statements prepared from it
/// must be destroyed before it.
class SqliteDatabase {
public:
    /// No connection yet.
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Opens (creating if missing) the database file at `path`, or an in-memory one for ":memory:".
    /// Returns SQLITE_OK or the SQLite error code; on failure the connection is closed again.
    [[nodiscard]] int Open(const std::string& path);
    /// Closes the connection; safe when none is open.
    void Close();
    /// Closes without the final checkpoint, leaving the -wal and -shm files as they are (so a damaged
    /// database can be moved aside whole).
    void CloseKeepingFiles();
    /// True while a connection is open.
    [[nodiscard]] bool IsOpen() const { return _database != nullptr; }

    /// Runs SQL that has no parameters (pragmas, schema). Returns SQLITE_OK or the error code.
    [[nodiscard]] int Execute(const char* sql);
    /// Runs a query that answers one text value (e.g. "PRAGMA quick_check"); empty on error.
    [[nodiscard]] std::string QueryText(const char* sql);
    /// Prepares a statement; an empty statement on failure.
    [[nodiscard]] SqliteStatement Prepare(std::string_view sql);
    /// The last error code (extended codes reduced to their primary code).
    [[nodiscard]] int ErrorCode() const;
    /// The last error message, for logs.
    [[nodiscard]] std::string ErrorMessage() const;

private:
    sqlite3* _database = nullptr;
};

} // namespace eng
