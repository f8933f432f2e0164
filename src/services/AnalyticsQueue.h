#pragma once

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

/// The reports waiting for the collector: analytics events and crash lines, kept in the SQLite file
/// "analytics.db" of the player's folder so that they survive a stop. Each report gets a sequence number
/// that is never reused (the collector stores a re-sent one once). Past the bound the oldest reports are
/// dropped, with a log line. Any thread (the log's crash lines may come from anywhere).
class AnalyticsQueue {
public:
    enum class E_Kind { NONE = 0, EVENT = 1, CRASH = 2 };
    struct Entry {
        std::int64_t nSeq = 0;
        std::string strBody;
    };

    static constexpr const char* FILE_NAME = "analytics.db";
    static constexpr int DEFAULT_MAX_REPORTS = 10000;

    /// Opens (or makes) the file in `folder_`, keeping at most `nMaxReports_` reports of both kinds; false
    /// (logged) when it cannot, and the reports are then dropped.
    bool Open(const std::filesystem::path& folder_, int nMaxReports_);
    void Close();
    [[nodiscard]] bool IsOpen() const;

    /// Appends a report (its JSON text); its sequence number, 0 when it could not be kept.
    std::int64_t Push(E_Kind eKind_, const std::string& strBody_);
    /// The oldest reports of a kind, at most `nLimit_`, oldest first.
    [[nodiscard]] std::vector<Entry> Peek(E_Kind eKind_, int nLimit_);
    /// Removes the reports of a kind up to and including a sequence number (a delivered batch).
    void Remove(E_Kind eKind_, std::int64_t nUpToSeq_);
    [[nodiscard]] int Count(E_Kind eKind_);
    /// Reports pushed since the process started (a sender waits for it to change).
    [[nodiscard]] std::int64_t pushes() const { return _nPushes.load(); }

private:
    [[nodiscard]] bool Prepare();
    void DropOverBound();
    void Warn(const std::string& strWhat_) const;

    mutable std::mutex _mutex;
    int _nMaxReports = DEFAULT_MAX_REPORTS;
    std::atomic<std::int64_t> _nPushes{0};
    // Declared before the statements, so they are finalized before the connection closes.
    eng::SqliteDatabase _database;
    eng::SqliteStatement _insert;
    eng::SqliteStatement _select;
    eng::SqliteStatement _delete;
    eng::SqliteStatement _count;
    eng::SqliteStatement _countAll;
    eng::SqliteStatement _dropOldest;
};
