#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// Outcome of one step of a prepared statement.
enum class SqliteStep { Row, Done, Error };

/// Owns one prepared SQLite statement (sqlite3_stmt*); finalized on destruction. Move-only. Values are
/// passed only through bound parameters, never spliced into SQL text.
class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Takes ownership of a statement prepared on `database`.
    SqliteStatement(sqlite3* database, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// True when a statement is held.
    [[nodiscard]] explicit operator bool() const { return _statement != nullptr; }

    /// Binds parameter `index` (1-based); false on failure.
    bool BindText(int index, std::string_view value);
    bool BindInt64(int index, std::int64_t value);
    bool BindDouble(int index, double value);

    /// Runs the statement to its next row.
    [[nodiscard]] SqliteStep Step();
    /// Makes the statement ready to run again and clears its bindings.
    void Reset();

    /// Column values of the current row (0-based column index).
    [[nodiscard]] std::int64_t ColumnInt64(int column) const;
    [[nodiscard]] double ColumnDouble(int column) const;
    [[nodiscard]] std::string ColumnText(int column) const;

    /// The database's last error message, for logs.
    [[nodiscard]] std::string ErrorMessage() const;

private:
    void Finalize();

    sqlite3* _database = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace eng
