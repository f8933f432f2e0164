#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kModule = "eng.PreferenceStore";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), "
                                "value)";

// Companion files SQLite keeps next to a WAL database.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A free name for the moved-aside file: the timestamped name, with a counter if that is taken.
std::filesystem::path CorruptName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
    std::filesystem::path candidate = base;
    for (int counter = 1; std::filesystem::exists(candidate); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

// Busy or locked means another connection holds a healthy file, and a folder or file that refuses us
// holds nothing damaged: never move those aside.
bool IsDamage(int code) {
    const int primary = code & 0xFF; // extended codes keep the primary one in the low byte
    return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_CANTOPEN &&
           primary != SQLITE_READONLY && primary != SQLITE_PERM;
}

} // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& folder) : _filePath(folder / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(kModule, "cannot create the folder " + folder.string() + ": " + error.message());
        OpenInMemory();
        return;
    }
    OpenResult result = OpenAt(_filePath.string());
    if (result == OpenResult::Damaged && MoveAside()) {
        result = OpenAt(_filePath.string());
    }
    if (result != OpenResult::Ok) {
        OpenInMemory();
        return;
    }
    _persistent = true;
}

PreferenceStore::OpenResult PreferenceStore::OpenAt(const std::string& path) {
    // The reason for a failure, logged once below; the connection's error code says whether it is damage.
    std::string failure;
    int code = _database.Open(path);
    if (code != SQLITE_OK) {
        failure = "cannot open";
    } else if (_database.QueryText("PRAGMA journal_mode=WAL").empty()) {
        failure = "cannot switch to WAL";
    } else if ((code = _database.Execute("PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        failure = "cannot set synchronous";
    } else if (const std::string check = _database.QueryText("PRAGMA quick_check"); check != "ok") {
        failure = "integrity check failed (" + (check.empty() ? _database.ErrorMessage() : check) + ")";
        code = check.empty() ? _database.ErrorCode() : SQLITE_CORRUPT;
    } else if ((code = _database.Execute(kSchema)) != SQLITE_OK) {
        failure = "cannot create the table";
    } else if (!PrepareStatements()) {
        failure = "cannot prepare statements";
    } else {
        return OpenResult::Ok;
    }
    if (code == SQLITE_OK) {
        code = _database.ErrorCode();
    }
    Log::Error(kModule, path + ": " + failure + ": " + _database.ErrorMessage());
    const bool damaged = IsDamage(code);
    _upsert = {};
    _select = {};
    _delete = {};
    _deleteAll = {};
    _database.CloseKeepingFiles();
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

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
    const std::filesystem::path target = CorruptName(_filePath);
    std::error_code error;
    std::filesystem::rename(_filePath, target, error);
    if (error) {
        if (!std::filesystem::exists(_filePath)) {
            return true; // gone meanwhile: nothing to move, a fresh store may be made
        }
        Log::Error(kModule, "cannot move " + _filePath.string() + " aside: " + error.message());
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = _filePath.string() + suffix;
        std::filesystem::rename(companion, target.string() + suffix, error); // usually absent: ignore
    }
    Log::Error(kModule, "moved the damaged store aside to " + target.string() + "; starting a fresh one");
    return true;
}

void PreferenceStore::OpenInMemory() {
    Log::Error(kModule, "no preference file can be used; values are kept in memory for this run only");
    if (_database.Open(":memory:") != SQLITE_OK || _database.Execute(kSchema) != SQLITE_OK ||
        !PrepareStatements()) {
        Log::Error(kModule, "cannot open an in-memory store: " + _database.ErrorMessage());
    }
}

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

void PreferenceStore::Write(std::string_view key, std::string_view kind) {
    if (!_upsert) {
        return;
    }
    _upsert.BindText(1, key);
    _upsert.BindText(2, kind);
    if (_upsert.Step() != SqliteStep::Done) {
        LogFailure("write", key);
    }
    _upsert.Reset();
}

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
    const auto value = static_cast<float>(_select.ColumnDouble(1));
    _select.Reset();
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!SelectValue(key, kString)) {
        return std::string(defaultValue);
    }
    std::string value = _select.ColumnText(1);
    _select.Reset();
    return value;
}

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

void PreferenceStore::LogFailure(std::string_view action, std::string_view key) const {
    Log::Error(kModule, std::string("cannot ") + std::string(action) + " key \"" + std::string(key) +
                            "\": " + _database.ErrorMessage());
}

} // namespace eng
