/*
 * Owns one prepared statement and passes its use on to SQLite: bind the parameters, step, read the
 * columns while on a row, then reset for the next round. Binding and stepping an empty statement
 * fail quietly with false or Error, but the column readers expect a current row.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

// Takes ownership of the statement; the connection is only borrowed, for error messages.
SqliteStatement::SqliteStatement(sqlite3* database, sqlite3_stmt* statement)
    : _database(database), _statement(statement) {}

SqliteStatement::~SqliteStatement() {
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(std::exchange(other._database, nullptr)),
      _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old statement is finalized first, so assigning an empty one, as PreferenceStore does
        // before closing, releases it.
        Finalize();
        _database = std::exchange(other._database, nullptr);
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void SqliteStatement::Finalize() {
    if (_statement != nullptr) {
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right
// after the call, and the explicit length keeps zero bytes inside the value.
bool SqliteStatement::BindText(int index, std::string_view value) {
    return _statement != nullptr && sqlite3_bind_text64(_statement, index, value.data(), value.size(),
                                                        SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::BindInt64(int index, std::int64_t value) {
    return _statement != nullptr && sqlite3_bind_int64(_statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindDouble(int index, double value) {
    return _statement != nullptr && sqlite3_bind_double(_statement, index, value) == SQLITE_OK;
}

SqliteStep SqliteStatement::Step() {
    if (_statement == nullptr) {
        return SqliteStep::Error;
    }
    switch (sqlite3_step(_statement)) {
    case SQLITE_ROW:
        return SqliteStep::Row;
    case SQLITE_DONE:
        return SqliteStep::Done;
    // A busy database, a broken constraint and an I/O error all end up here; the connection's
    // error message tells them apart.
    default:
        return SqliteStep::Error;
    }
}

void SqliteStatement::Reset() {
    if (_statement == nullptr) {
        return;
    }
    sqlite3_reset(_statement);
    // sqlite3_reset keeps the bound values, so they are cleared separately and cannot leak into
    // the next use.
    sqlite3_clear_bindings(_statement);
}

// Columns count from 0, unlike parameters. Valid only after Step answered Row and before the next
// Step or Reset.
std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Text first, then its length: sqlite3_column_bytes after sqlite3_column_text gives the UTF-8 size.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    // SQL NULL comes back as a null pointer and is read as an empty string.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string SqliteStatement::ErrorMessage() const {
    return _database != nullptr ? sqlite3_errmsg(_database) : "no database";
}

} // namespace eng
