#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// One SQLite connection in WAL mode with its prepared statements, kept for the connection's life.
/// Not for two threads at once; a ConnectionPool lends it to one at a time. Failures throw.
class SqliteConnection {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
    using Row = std::vector<Value>;

    explicit SqliteConnection(const std::filesystem::path& file_);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs plain SQL without parameters (schema steps, BEGIN/COMMIT).
    void Execute(const std::string& strSql_);
    /// Runs a prepared statement with the parameters and returns every row it gives.
    std::vector<Row> Query(const std::string& strSql_, const std::vector<Value>& listParameters_);
    /// Rows changed by the last statement.
    [[nodiscard]] int Changes() const;

    /// Runs the work inside BEGIN IMMEDIATE … COMMIT (the write lock taken at once, so two writers wait
    /// for each other instead of failing), rolled back when it throws.
    template <typename F> auto InWriteTransaction(F&& work_) {
        Execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work_())>) {
                work_();
                Execute("COMMIT");
            } else {
                auto result = work_();
                Execute("COMMIT");
                return result;
            }
        } catch (...) {
            Execute("ROLLBACK");
            throw;
        }
    }

    [[nodiscard]] static std::optional<std::string> Text(const Value& value_);
    [[nodiscard]] static std::optional<std::int64_t> Integer(const Value& value_);

private:
    sqlite3_stmt* Prepared(const std::string& strSql_);
    [[noreturn]] void Fail(const std::string& strWhat_) const;

    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*> _dicStatements;
};

} // namespace server
