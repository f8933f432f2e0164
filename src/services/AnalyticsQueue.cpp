/*
 * Keeps reports in one SQLite table, both kinds sharing a single run of sequence numbers. Push
 * appends a row and trims the table to the bound; the reader peeks at a batch and removes it only
 * once it is dealt with, so an undelivered batch stays in the file. The public methods that touch
 * the database hold _mutex, because they share the connection and its prepared statements.
 * Prepare, DropOverBound and Warn take no lock and rely on the caller's.
 */
#include "services/AnalyticsQueue.h"

#include "frame/Debug.h"

#include <sqlite3.h>

#include <system_error>

namespace {
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS report ("
    "seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, body TEXT NOT NULL)";
} // namespace

bool AnalyticsQueue::Open(const std::filesystem::path& folder_, int nMaxReports_) {
    std::lock_guard lock(_mutex);
    // A bound of zero or less means the default.
    _nMaxReports = nMaxReports_ > 0 ? nMaxReports_ : DEFAULT_MAX_REPORTS;
    std::error_code error;
    // The error is not looked at: a folder that could not be made shows up as a failing open just
    // below.
    std::filesystem::create_directories(folder_, error);
    const std::string path = (folder_ / FILE_NAME).string();
    if (_database.Open(path) != SQLITE_OK) {
        Warn("cannot open " + path);
        return false;
    }
    // WAL with NORMAL sync loses nothing when the process is killed.
    if (_database.Execute("PRAGMA journal_mode=WAL") != SQLITE_OK ||
        _database.Execute("PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        _database.Execute(SCHEMA) != SQLITE_OK || !Prepare()) {
        Warn("cannot set up " + path);
        // SQLite does not fully close a connection that still has statements, so they are emptied
        // first. An empty _insert also makes later pushes return 0.
        _insert = {};
        _select = {};
        _delete = {};
        _count = {};
        _countAll = {};
        _dropOldest = {};
        _database.Close();
        return false;
    }
    return true;
}

bool AnalyticsQueue::Prepare() {
    _insert = _database.Prepare("INSERT INTO report (kind, body) VALUES (?1, ?2) RETURNING seq");
    _select = _database.Prepare("SELECT seq, body FROM report WHERE kind = ?1 ORDER BY seq LIMIT ?2");
    // The kind is part of the test because the numbers are shared: with events 1, 2 and 4 and
    // crash 3, removing events up to 4 leaves crash 3 in place.
    _delete = _database.Prepare("DELETE FROM report WHERE kind = ?1 AND seq <= ?2");
    _count = _database.Prepare("SELECT COUNT(*) FROM report WHERE kind = ?1");
    _countAll = _database.Prepare("SELECT COUNT(*) FROM report");
    _dropOldest =
        _database.Prepare("DELETE FROM report WHERE seq IN (SELECT seq FROM report ORDER BY seq LIMIT ?1)");
    return _insert && _select && _delete && _count && _countAll && _dropOldest;
}

void AnalyticsQueue::Close() {
    std::lock_guard lock(_mutex);
    _insert = {};
    _select = {};
    _delete = {};
    _count = {};
    _countAll = {};
    _dropOldest = {};
    _database.Close();
}

bool AnalyticsQueue::IsOpen() const {
    std::lock_guard lock(_mutex);
    // _insert stands for the whole set: Prepare fills it, and Close or a failed set-up empties it.
    return static_cast<bool>(_insert);
}

std::int64_t AnalyticsQueue::Push(E_Kind eKind_, const std::string& strBody_) {
    std::lock_guard lock(_mutex);
    if (!_insert) {
        return 0;
    }
    _insert.BindInt64(1, static_cast<std::int64_t>(eKind_));
    _insert.BindText(2, strBody_);
    // RETURNING makes the first Step yield a row with the new number, which has to be read before
    // the next Step. The second Step finishes the statement, and only its Done counts as kept.
    const bool bRow = _insert.Step() == eng::SqliteStep::Row;
    const std::int64_t nSeq = bRow ? _insert.ColumnInt64(0) : 0;
    const bool bDone = bRow && _insert.Step() == eng::SqliteStep::Done;
    // Reset also follows a failed step, so the statement can be bound again for the next report.
    _insert.Reset();
    if (!bDone) {
        Warn("a report could not be kept");
        return 0;
    }
    DropOverBound();
    // Counted only after the row is stored, so a sender woken by the change finds it.
    ++_nPushes;
    return nSeq;
}

void AnalyticsQueue::DropOverBound() {
    const std::int64_t nCount = _countAll.Step() == eng::SqliteStep::Row ? _countAll.ColumnInt64(0) : 0;
    _countAll.Reset();
    if (nCount <= _nMaxReports) {
        return;
    }
    // Usually 1, but more after the bound was lowered: 250 stored reports and a new bound of 100
    // make the next push drop 151. The oldest go whatever their kind.
    const std::int64_t nDrop = nCount - _nMaxReports;
    _dropOldest.BindInt64(1, nDrop);
    if (_dropOldest.Step() != eng::SqliteStep::Done) {
        Warn("the oldest reports could not be dropped");
    }
    _dropOldest.Reset();
    Debug::Log("analytics queue full (" + std::to_string(_nMaxReports) + "): dropped the oldest " +
               std::to_string(nDrop));
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Peek(E_Kind eKind_, int nLimit_) {
    std::lock_guard lock(_mutex);
    std::vector<Entry> listEntry;
    if (!_select) {
        return listEntry;
    }
    _select.BindInt64(1, static_cast<std::int64_t>(eKind_));
    _select.BindInt64(2, nLimit_);
    eng::SqliteStep step;
    while ((step = _select.Step()) == eng::SqliteStep::Row) {
        listEntry.push_back({_select.ColumnInt64(0), _select.ColumnText(1)});
    }
    _select.Reset();
    // Rows read before the error are still returned.
    if (step == eng::SqliteStep::Error) {
        Warn("the queued reports could not be read");
    }
    return listEntry;
}

void AnalyticsQueue::Remove(E_Kind eKind_, std::int64_t nUpToSeq_) {
    std::lock_guard lock(_mutex);
    if (!_delete) {
        return;
    }
    _delete.BindInt64(1, static_cast<std::int64_t>(eKind_));
    _delete.BindInt64(2, nUpToSeq_);
    if (_delete.Step() != eng::SqliteStep::Done) {
        Warn("delivered reports could not be removed");
    }
    _delete.Reset();
}

int AnalyticsQueue::Count(E_Kind eKind_) {
    std::lock_guard lock(_mutex);
    if (!_count) {
        return 0;
    }
    _count.BindInt64(1, static_cast<std::int64_t>(eKind_));
    const int nCount = _count.Step() == eng::SqliteStep::Row ? static_cast<int>(_count.ColumnInt64(0)) : 0;
    _count.Reset();
    return nCount;
}

// Callers hold _mutex, so a crash report pushed from here would also wait on a lock its own thread
// has.
void AnalyticsQueue::Warn(const std::string& strWhat_) const {
    // A warning, not an error: an error line would come back here as a crash report.
    Debug::LogWarning("analytics queue: " + strWhat_ + ": " + _database.ErrorMessage());
}
