/*
 * Keeps typed values in a one-table SQLite database, in a file or, when no file can be used, in
 * memory. The constructor checks the files, opens them and replaces a damaged store with a fresh
 * one; everything after that runs on four prepared statements, whichever database is behind them.
 * A setter binds its value and hands over to Write, while a getter reaches its row through
 * SelectValue and FindRow, copies the value out and resets. The statements are shared between
 * calls, even const ones, so each use has to end with a reset before the next one binds.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/LocalFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kPreferenceStoreModule = "eng.PreferenceStore";
// These words are stored in the kind column and compared on every typed read, so they must match
// the CHECK list in kSchema. With another spelling, rows already on disk would read as absent.
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

// The value column has no declared type, so SQLite keeps what was bound: the string "12" stays
// text and is not turned into a number.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), "
                                "value)";

// Companion files SQLite keeps next to a WAL database.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

// Only what SQLite finds wrong inside the file is damage. Busy or locked means another connection holds
// a healthy file, and an I/O error, a refused permission, a folder that refuses us or a full disk say
// nothing about the content: such a file is never moved aside.
bool IsDamage(int code) {
    // For example SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT, so it counts
    // as damage; SQLITE_IOERR_READ is 266, which gives 10, SQLITE_IOERR, and does not.
    const int primary = code & 0xFF; // extended codes keep the primary one in the low byte
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Made before SQLite opens it, so that the database and the -wal and -shm files SQLite gives the same
// mode are the owner's only.
bool CreateOwnerOnly(const std::filesystem::path& file) {
    // O_EXCL makes the call fail with EEXIST when something is already there, which counts as
    // success: an existing file keeps its content and mode. A new file is empty, and SQLite takes
    // an empty file for a new database.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return errno == EEXIST;
    }
    ::close(fd);
    return true;
}

} // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& folder) : _filePath(folder / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Unavailable("cannot create the folder " + folder.string() + ": " + error.message());
        return;
    }
    // There are at most two rounds of moving aside, not a loop: one for what CheckFiles finds, one
    // for what only SQLite can see. A regular file full of junk passes the check, comes back from
    // OpenFile as Damaged, is moved aside, and the second OpenFile creates a fresh one.
    OpenResult result = CheckFiles();
    if (result == OpenResult::Damaged) {
        result = MoveAside() ? OpenFile() : OpenResult::Unavailable;
    } else if (result == OpenResult::Ok) {
        result = OpenFile();
    }
    if (result == OpenResult::Damaged) {
        result = MoveAside() ? OpenFile() : OpenResult::Unavailable;
    }
    if (result != OpenResult::Ok) {
        Unavailable(_readProblem.empty()
                        ? "cannot open " + _filePath.string() + ": " + _database.ErrorMessage()
                        : _readProblem);
        return;
    }
    // Set only here, so every path through Unavailable leaves the store marked as not persistent.
    _persistent = true;
}

PreferenceStore::OpenResult PreferenceStore::CheckFiles() {
    // SQLite would wait for ever on a FIFO and cannot tell an unreadable file from a damaged one.
    OpenResult result = OpenResult::Ok;
    for (const std::string& file : {_filePath.string(), _filePath.string() + kCompanionSuffixes[0],
                                    _filePath.string() + kCompanionSuffixes[1]}) {
        std::string error;
        const LocalFile::ReadStatus status = LocalFile::Check(file, error);
        // Unreadable ends the check at once and outranks damage found earlier, while Damaged lets
        // the loop go on. If the database is a folder but its -wal cannot be read, the answer is
        // Unavailable and nothing is moved. A missing file is no problem.
        if (status == LocalFile::ReadStatus::Unreadable) {
            _readProblem = "cannot read " + file + ": " + error;
            return OpenResult::Unavailable;
        }
        if (status == LocalFile::ReadStatus::Damaged) {
            Log::Error(kPreferenceStoreModule, file + " is damaged: " + error);
            result = OpenResult::Damaged;
        }
    }
    return result;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile() {
    if (!CreateOwnerOnly(_filePath)) {
        _readProblem = "cannot create " + _filePath.string() + ": " + std::strerror(errno);
        return OpenResult::Unavailable;
    }
    return OpenAt(_filePath.string());
}

PreferenceStore::OpenResult PreferenceStore::OpenAt(const std::string& path) {
    // The reason for a failure, logged once below; the connection's error code says whether it is damage.
    std::string failure;
    int code = _database.Open(path);
    if (code != SQLITE_OK) {
        failure = "cannot open";
    } else if (_database.QueryText("PRAGMA journal_mode=WAL").empty()) {
        // With WAL, synchronous=NORMAL syncs at checkpoints rather than at each commit: a power
        // cut may lose the latest commits but does not corrupt the database.
        failure = "cannot switch to WAL";
    } else if ((code = _database.Execute("PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        failure = "cannot set synchronous";
    } else if (const std::string check = _database.QueryText("PRAGMA quick_check"); check != "ok") {
        failure = "integrity check failed (" + (check.empty() ? _database.ErrorMessage() : check) + ")";
        // A check that reports problems is itself a successful query, so the connection holds no
        // error and the code is set by hand. An empty answer means the query failed, and then the
        // connection's own code tells why.
        code = check.empty() ? _database.ErrorCode() : SQLITE_CORRUPT;
    } else if ((code = _database.Execute(kSchema)) != SQLITE_OK) {
        failure = "cannot create the table";
    } else if (!PrepareStatements()) {
        failure = "cannot prepare statements";
    } else {
        return OpenResult::Ok;
    }
    // Steps that answer with text or a bool leave `code` at SQLITE_OK from the step before. The
    // real reason is fetched here, while the connection is still open.
    if (code == SQLITE_OK) {
        code = _database.ErrorCode();
    }
    Log::Error(kPreferenceStoreModule, path + ": " + failure + ": " + _database.ErrorMessage());
    const bool damaged = IsDamage(code);
    // The statements go before the connection: SQLite keeps a connection alive until its last
    // statement is finalized, and the files would still be open while MoveAside renames them.
    _upsert = {};
    _select = {};
    _delete = {};
    _deleteAll = {};
    _database.CloseKeepingFiles();
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

// Needs an open connection with the prefs table in place. The upsert replaces the kind together
// with the value, so a key stored as an int can become a string without a second row.
bool PreferenceStore::PrepareStatements() {
    _upsert =
        _database.Prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    _select = _database.Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
    _delete = _database.Prepare("DELETE FROM prefs WHERE key = ?1");
    _deleteAll = _database.Prepare("DELETE FROM prefs");
    return _upsert && _select && _delete && _deleteAll;
}

bool PreferenceStore::MoveAside() {
    std::string error;
    const std::optional<std::filesystem::path> target = LocalFile::SetAside(_filePath, "corrupt", error);
    std::error_code status;
    // No target is acceptable when nothing stands at the path, since the damage may be in a
    // companion only. symlink_status does not follow links, so a dangling link still counts as
    // being in the way.
    if (!target &&
        std::filesystem::symlink_status(_filePath, status).type() != std::filesystem::file_type::not_found) {
        Log::Error(kPreferenceStoreModule, error);
        return false;
    }
    // The damaged name: the file's own, or the one it would have had when only a companion is there.
    const std::string aside = target ? target->string() : "";
    // A -wal left behind could be applied to the fresh database that takes this name. Companions
    // get the new name plus their suffix, as in "prefs.db.corrupt-YYYYMMDD-HHMMSS-wal", so SQLite
    // can still match them to the moved database.
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = _filePath.string() + suffix;
        if (std::filesystem::symlink_status(companion, status).type() ==
            std::filesystem::file_type::not_found) {
            continue;
        }
        if (aside.empty()) {
            (void)LocalFile::SetAside(companion, "corrupt", error);
        } else {
            std::filesystem::rename(companion, aside + suffix, status);
        }
    }
    Log::Error(kPreferenceStoreModule, "moved the damaged store aside" +
                                           (aside.empty() ? "" : " to " + aside) + "; starting a fresh one");
    return true;
}

void PreferenceStore::Unavailable(const std::string& reason) {
    _readProblem = reason;
    Log::Error(kPreferenceStoreModule, reason + "; the file is left as it is");
    OpenInMemory();
}

// Uses the same schema and statements as the file store, so setters and getters need no separate
// path. If the database cannot even be opened here, the statements stay empty: writes do nothing
// and reads give the defaults.
void PreferenceStore::OpenInMemory() {
    Log::Error(kPreferenceStoreModule,
               "no preference file can be used; values are kept in memory for this run only");
    if (_database.Open(":memory:") != SQLITE_OK || _database.Execute(kSchema) != SQLITE_OK ||
        !PrepareStatements()) {
        Log::Error(kPreferenceStoreModule, "cannot open an in-memory store: " + _database.ErrorMessage());
    }
}

// The value is bound before Write, which adds key and kind, runs the statement and clears all
// three parameters.
void PreferenceStore::SetInt(std::string_view key, int value) {
    _upsert.BindInt64(3, value);
    Write(key, kInt);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    _upsert.BindDouble(3, value);
    Write(key, kFloat);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _upsert.BindText(3, value);
    Write(key, kString);
}

bool PreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // IMMEDIATE takes the write lock now, so a database locked by another process fails here,
    // before `writes` has run. A nested call fails here as well, because SQLite refuses a BEGIN
    // inside a transaction.
    if (_database.Execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        Log::Error(kPreferenceStoreModule, "cannot begin a transaction: " + _database.ErrorMessage());
        return false;
    }
    // Write also sets this flag outside a transaction, so an old failure must be cleared first.
    _transactionWriteFailed = false;
    try {
        writes();
    } catch (...) {
        (void)_database.Execute("ROLLBACK");
        throw;
    }
    // COMMIT is not tried once a write has failed. A COMMIT that fails because the database is
    // busy leaves the transaction open, hence the ROLLBACK below; the message is logged first
    // because ROLLBACK can replace it.
    if (_transactionWriteFailed || _database.Execute("COMMIT") != SQLITE_OK) {
        Log::Error(kPreferenceStoreModule, "a transaction was rolled back: " + _database.ErrorMessage());
        (void)_database.Execute("ROLLBACK");
        return false;
    }
    return true;
}

void PreferenceStore::Write(std::string_view key, std::string_view kind) {
    if (!_upsert) {
        return;
    }
    _upsert.BindText(1, key);
    _upsert.BindText(2, kind);
    if (_upsert.Step() != SqliteStep::Done) {
        LogFailure("write", key);
        _transactionWriteFailed = true;
    }
    // Needed after a failure too: SQLite refuses new bindings on a statement that has been stepped
    // and not reset.
    _upsert.Reset();
}

// Leaves `_select` where the step ended, so the caller must reset it whatever the result.
SqliteStep PreferenceStore::FindRow(std::string_view key) const {
    if (!_select) {
        return SqliteStep::Error;
    }
    _select.BindText(1, key);
    const SqliteStep step = _select.Step();
    if (step == SqliteStep::Error) {
        LogFailure("read", key);
    }
    return step;
}

// On true the statement stays on the row, and the caller reads column 1 and then resets. On false
// it is already reset. A key stored with SetFloat is no match for GetInt, which then gives its
// default.
bool PreferenceStore::SelectValue(std::string_view key, std::string_view kind) const {
    if (FindRow(key) == SqliteStep::Row && _select.ColumnText(0) == kind) {
        return true;
    }
    _select.Reset();
    return false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (!SelectValue(key, kInt)) {
        return defaultValue;
    }
    const auto value = static_cast<int>(_select.ColumnInt64(1));
    _select.Reset(); // ends the read transaction
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!SelectValue(key, kFloat)) {
        return defaultValue;
    }
    // SetFloat widened the float to a double, which is exact, so narrowing it again gives back the
    // same number.
    const auto value = static_cast<float>(_select.ColumnDouble(1));
    _select.Reset();
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!SelectValue(key, kString)) {
        return std::string(defaultValue);
    }
    // ColumnText returns its own copy, so the text outlives the reset.
    std::string value = _select.ColumnText(1);
    _select.Reset();
    return value;
}

// Ignores the kind, so this can be true for a key whose typed getter still answers with the
// default.
bool PreferenceStore::HasKey(std::string_view key) const {
    const bool found = FindRow(key) == SqliteStep::Row;
    _select.Reset();
    return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!_delete) {
        return;
    }
    _delete.BindText(1, key);
    // Done is also the answer when no row had the key, so only real errors are logged.
    if (_delete.Step() != SqliteStep::Done) {
        LogFailure("delete", key);
    }
    _delete.Reset();
}

void PreferenceStore::DeleteAll() {
    if (!_deleteAll) {
        return;
    }
    if (_deleteAll.Step() != SqliteStep::Done) {
        LogFailure("delete all", "*");
    }
    _deleteAll.Reset();
}

// Reads the connection's latest error, so call it before any other SQLite call on that connection.
void PreferenceStore::LogFailure(std::string_view action, std::string_view key) const {
    Log::Error(kPreferenceStoreModule, std::string("cannot ") + std::string(action) + " key \"" +
                                           std::string(key) + "\": " + _database.ErrorMessage());
}

} // namespace eng
