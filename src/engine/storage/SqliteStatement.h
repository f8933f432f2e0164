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
    /// An empty statement.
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

    /// Binds text (copied; any bytes) to parameter `index` (1-based); false on failure.
    bool BindText(int index, std::string_view value);
    /// Binds an integer to parameter `index` (1-based); false on failure.
    bool BindInt64(int index, std::int64_t value);
    /// Binds a real number to parameter `index` (1-based); false on failure.
    bool BindDouble(int index, double value);

    /// Runs the statement to its next row.
    [[nodiscard]] SqliteStep Step();
    /// Makes the statement ready to run again and clears its bindings.
    void Reset();

    /// Integer value of a column (0-based) of the current row.
    [[nodiscard]] std::int64_t ColumnInt64(int column) const;
    /// Real value of a column (0-based) of the current row.
    [[nodiscard]] double ColumnDouble(int column) const;
    /// Text value (all its bytes) of a column (0-based) of the current row.
    [[nodiscard]] std::string ColumnText(int column) const;

    /// The database's last error message, for logs.
    [[nodiscard]] std::string ErrorMessage() const;

private:
    void Finalize();

    sqlite3* _database = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace eng
