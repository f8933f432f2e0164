/*
 * Wraps one SQLite handle: plain SQL runs directly, while parameterised SQL goes through a cache
 * of prepared statements keyed by its text. A query resets and rebinds its cached statement, steps
 * it to the end and copies the rows out, so results stay valid after the statement is reused.
 * SQLite errors in opening, preparing and running become exceptions carrying SQLite's message.
 */
#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server {

namespace {

// A writer waits this long for another connection's write lock before the request fails.
constexpr int BUSY_TIMEOUT_MS = 10000;

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file_) {
    // NOMUTEX turns off SQLite's own locking on this handle, so callers must keep it to one thread
    // at a time.
    const int nFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &_db, nFlags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed
        // here because the destructor does not run after a throwing constructor.
        const std::string strWhy = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + file_.string() + ": " + strWhy);
    }
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    // WAL with synchronous=NORMAL loses nothing when the process is killed.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, so each one must turn it on for REFERENCES to be
    // enforced.
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (auto& [strSql, pStatement] : _dicStatements) {
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(_db);
}

void SqliteConnection::Execute(const std::string& strSql_) {
    char* pError = nullptr;
    if (sqlite3_exec(_db, strSql_.c_str(), nullptr, nullptr, &pError) != SQLITE_OK) {
        const std::string strWhy = pError != nullptr ? pError : "unknown error";
        sqlite3_free(pError);
        throw std::runtime_error("SQLite: " + strWhy);
    }
}

std::vector<SqliteConnection::Row> SqliteConnection::Query(const std::string& strSql_,
                                                           const std::vector<Value>& listParameters_) {
    sqlite3_stmt* pStatement = Prepared(strSql_);
    // The cached statement may hold an earlier run's state. It must be reset before binding is
    // allowed again, and cleared so that a parameter left out reads as NULL rather than an old
    // value.
    sqlite3_reset(pStatement);
    sqlite3_clear_bindings(pStatement);
    for (std::size_t i = 0; i < listParameters_.size(); ++i) {
        // SQLite numbers parameters from 1, so list element 0 binds to the first question mark.
        const int nIndex = static_cast<int>(i) + 1;
        const Value& value = listParameters_[i];
        if (const auto* pInteger = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(pStatement, nIndex, *pInteger);
        } else if (const auto* pText = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(pStatement, nIndex, pText->data(), static_cast<int>(pText->size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(pStatement, nIndex);
        }
    }
    std::vector<Row> listRows;
    while (true) {
        const int nStep = sqlite3_step(pStatement);
        if (nStep == SQLITE_DONE) {
            break;
        }
        if (nStep != SQLITE_ROW) {
            sqlite3_reset(pStatement);
            Fail(strSql_);
        }
        Row row;
        for (int nColumn = 0; nColumn < sqlite3_column_count(pStatement); ++nColumn) {
            switch (sqlite3_column_type(pStatement, nColumn)) {
            case SQLITE_NULL:
                row.emplace_back(nullptr);
                break;
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(pStatement, nColumn)));
                break;
            // Real and blob columns also come back as strings. The byte count keeps text with
            // embedded zeros whole.
            default:
                row.emplace_back(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, nColumn)),
                                static_cast<std::size_t>(sqlite3_column_bytes(pStatement, nColumn))));
            }
        }
        listRows.push_back(std::move(row));
    }
    sqlite3_reset(pStatement);
    return listRows;
}

// A SELECT leaves the count of the write before it, so read this straight after the write in
// question.
int SqliteConnection::Changes() const {
    return sqlite3_changes(_db);
}

std::optional<std::string> SqliteConnection::Text(const Value& value_) {
    if (const auto* pText = std::get_if<std::string>(&value_)) {
        return *pText;
    }
    return std::nullopt;
}

std::optional<std::int64_t> SqliteConnection::Integer(const Value& value_) {
    if (const auto* pInteger = std::get_if<std::int64_t>(&value_)) {
        return *pInteger;
    }
    return std::nullopt;
}

// Statements stay cached until the connection closes, so values belong in parameters; SQL built
// around values would add an entry for each one. Only the first statement in the text is compiled,
// which is why multi-statement scripts go through Execute.
sqlite3_stmt* SqliteConnection::Prepared(const std::string& strSql_) {
    if (const auto it = _dicStatements.find(strSql_); it != _dicStatements.end()) {
        return it->second;
    }
    sqlite3_stmt* pStatement = nullptr;
    if (sqlite3_prepare_v3(_db, strSql_.c_str(), static_cast<int>(strSql_.size()), SQLITE_PREPARE_PERSISTENT,
                           &pStatement, nullptr) != SQLITE_OK) {
        Fail(strSql_);
    }
    _dicStatements.emplace(strSql_, pStatement);
    return pStatement;
}

void SqliteConnection::Fail(const std::string& strWhat_) const {
    throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(_db)) + " (" + strWhat_ + ")");
}

} // namespace server
