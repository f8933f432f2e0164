#pragma once

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// The key-value preference store: int, float and string values by key, kept in the SQLite file
/// "prefs.db" of a folder (0600). Every write is committed at once (no save call). A damaged file (not a
/// regular file, not a database, failing the integrity check) is renamed aside with its -wal and -shm
/// ("prefs.db.corrupt-YYYYMMDD-HHMMSS") and a fresh store is used. A file that cannot be read (permissions,
/// I/O error, locked) is left as it is and `ReadProblem` says why; then, as when no file store can be
/// made at all, the values live in memory for the run. Main thread only.
class PreferenceStore {
public:
    /// Name of the database file inside the folder.
    static constexpr const char* kFileName = "prefs.db";

    /// Opens the store in `folder` (created when missing).
    explicit PreferenceStore(const std::filesystem::path& folder);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Path of the database file.
    [[nodiscard]] const std::filesystem::path& FilePath() const { return _filePath; }
    /// False when the store fell back to memory because no file could be used.
    [[nodiscard]] bool IsPersistent() const { return _persistent; }
    /// Why no file store could be used (the file cannot be read: permissions, an I/O error, a locked
    /// database; or the folder cannot be made), naming the file; empty when the store is persistent. Such
    /// a file is left as it is: the caller must not go on as if the player's values were gone.
    [[nodiscard]] const std::string& ReadProblem() const { return _readProblem; }

    /// Stores `value` under `key` as an int, replacing any value of any kind; committed on return.
    void SetInt(std::string_view key, int value);
    /// Stores `value` under `key` as a float, replacing any value of any kind; committed on return.
    void SetFloat(std::string_view key, float value);
    /// Stores `value` (any bytes) under `key` as a string, replacing any value; committed on return.
    void SetString(std::string_view key, std::string_view value);

    /// The int under `key`, or `defaultValue` when it is absent or was stored with another kind.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when it is absent or was stored with another kind.
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string under `key`, or `defaultValue` when it is absent or was stored with another kind.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// True when a value of any kind is stored under `key`.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// Runs `writes` (calls of the setters) as one transaction: after a stop at any moment either all of
    /// them are stored or none. False (logged, nothing stored) when the transaction fails; a throw from
    /// `writes` rolls back and passes on. Not nested.
    bool WriteTogether(const std::function<void()>& writes);

    /// Removes `key`; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    /// Checks the database and its companions before SQLite opens them: a file that is not a regular one
    /// is damaged, one that cannot be read makes the store unavailable.
    [[nodiscard]] OpenResult CheckFiles();
    /// Opens the database file, made first (for the owner only) when missing.
    [[nodiscard]] OpenResult OpenFile();
    [[nodiscard]] OpenResult OpenAt(const std::string& path);
    [[nodiscard]] bool PrepareStatements();
    /// Renames the damaged file and its companions aside; false when it stays in the way.
    [[nodiscard]] bool MoveAside();
    /// Gives up on a file store for this run: the reason is kept and the values live in memory.
    void Unavailable(const std::string& reason);
    void OpenInMemory();
    /// Runs `_select` for `key`; a failure is logged.
    [[nodiscard]] SqliteStep FindRow(std::string_view key) const;
    /// Positions `_select` on the row of `key` with the given kind; false when there is none.
    [[nodiscard]] bool SelectValue(std::string_view key, std::string_view kind) const;
    /// Runs `_upsert` for `key` and `kind`; the caller has bound the value (parameter 3).
    void Write(std::string_view key, std::string_view kind);
    void LogFailure(std::string_view action, std::string_view key) const;

    std::filesystem::path _filePath;
    bool _persistent = false;
    bool _transactionWriteFailed = false; // a write inside WriteTogether failed
    std::string _readProblem;
    // Declared before the statements, so they are finalized before the connection closes.
    SqliteDatabase _database;
    SqliteStatement _upsert;
    mutable SqliteStatement _select;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
};

} // namespace eng
