/*
 * Checks a key-value store kept in a SQLite file, prefs.db, inside a given folder. Most tests
 * write through one PreferenceStore, let it close at the end of a block, then open another on the
 * same folder, so the values read back come from disk and not from memory. The rest put something
 * wrong in the file's place before opening. Damaged content, folders and FIFOs are moved aside
 * under a "prefs.db.corrupt-" name and a fresh store is started, while a file that merely cannot
 * be read stays where it is and is reported through ReadProblem.
 */
#include "engine/storage/PreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/TempFolder.h"
#include "support/HostileFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {
namespace {

// Replaces any earlier content. The stream is a temporary, so the data is flushed and the file
// closed by the end of the statement.
void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Reads raw bytes, zero bytes included. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of the result is that of the directory iterator, which is unspecified, so callers must
// not rely on it.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(PreferenceStore, WritesTogetherAreStoredAllOrNone) {
    test::TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.WriteTogether([&] {
            store.SetInt("coin", 500);
            store.SetString("granted", "[\"t1\"]");
        }));
        // A throw rolls back what was written before it and passes on.
        EXPECT_THROW(store.WriteTogether([&] {
            store.SetInt("coin", 900);
            throw std::runtime_error("stop");
        }),
                     std::runtime_error);
        // The 900 written before the throw is gone, and the value of the earlier, completed
        // transaction is back.
        EXPECT_EQ(store.GetInt("coin"), 500);
        // Another writer holds the file: the transaction cannot start and nothing is stored.
        SqliteDatabase other;
        ASSERT_EQ(other.Open((folder.Path() / PreferenceStore::kFileName).string()), 0);
        // BEGIN IMMEDIATE takes SQLite's write lock right away instead of at the first write, so
        // the store finds the file locked.
        ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), 0);
        bool ran = false;
        EXPECT_FALSE(store.WriteTogether([&] {
            ran = true;
            store.SetInt("coin", 1000);
        }));
        // The callback is not even entered when the transaction cannot start, so a caller's side
        // effects in it do not happen either.
        EXPECT_FALSE(ran);
        ASSERT_EQ(other.Execute("ROLLBACK"), 0);
    }
    PreferenceStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("coin"), 500);
    EXPECT_EQ(reopened.GetString("granted"), "[\"t1\"]");
}

TEST(PreferenceStore, ValuesRoundTripAndSurviveReopening) {
    test::TempFolder folder;
    // Quotes and SQL text in a key must be stored as plain data; pasted into a statement, this key
    // would end the string early.
    const std::string trickyKey = "abc_coin'; DROP TABLE prefs; --";
    // The length is given because the text has a zero byte at index 1: without it the string would
    // stop after one character.
    const std::string binaryValue("a\0b\xF0\x9F\x98\x80", 7);
    {
        PreferenceStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt(trickyKey, -7);
        store.SetFloat("volume", 0.25f);
        store.SetString("fb_email", "\xEC\x9D\xB4\xEB\xA6\x84@example.com");
        store.SetString("bin", binaryValue);
        store.SetInt("changes", 1);
        // Overwrites the value just stored under the same key, with the largest 32-bit int.
        store.SetInt("changes", 2147483647);
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt(trickyKey, 0), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("volume", 0.0f), 0.25f);
    EXPECT_EQ(store.GetString("fb_email", ""), "\xEC\x9D\xB4\xEB\xA6\x84@example.com");
    EXPECT_EQ(store.GetString("bin", ""), binaryValue);
    EXPECT_EQ(store.GetInt("changes", 0), 2147483647);
    EXPECT_EQ(store.GetInt("absent", -999), -999);
    EXPECT_EQ(store.GetString("absent", "0.0.0"), "0.0.0");
}

TEST(PreferenceStore, TypedGetOfAnotherKindGivesTheDefault) {
    test::TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("i", 5);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "12");

    EXPECT_EQ(store.GetInt("f", -1), -1);
    // The text "12" is not parsed as a number: a getter answers only for values stored with its
    // own kind, and int and float are not converted into each other either.
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetString("f", "d"), "d");

    // A later write of another kind replaces the kind.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i", ""), "now text");
}

TEST(PreferenceStore, HasKeyDeleteKeyAndDeleteAll) {
    test::TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("a", 1);
    store.SetString("b", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b")); // an empty string is still a value
    // Keys are case-sensitive.
    EXPECT_FALSE(store.HasKey("A"));

    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others as they were.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 3), 3);
    EXPECT_TRUE(store.HasKey("b"));

    store.SetFloat("c", 2.0f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

// The file is a plain SQLite database other tools can read: table prefs (key, kind, value) in WAL mode.
TEST(PreferenceStore, FileLayoutIsTheDocumentedTable) {
    test::TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("n", 3);
        store.SetFloat("x", 0.5f);
        store.SetString("t", "hi");
    }
    SqliteDatabase database;
    // The store above is closed by now, so this reads what is in the file. Open gives 0 on
    // success.
    ASSERT_EQ(database.Open((folder.Path() / "prefs.db").string()), 0);
    EXPECT_EQ(database.QueryText("PRAGMA journal_mode"), "wal");
    // Puts each row into one text. typeof shows how SQLite really stored the value, so an int kept
    // as text would be noticed; 0.5 is exact in binary and prints without rounding. Sorting by key
    // makes the order n, t, x.
    SqliteStatement rows =
        database.Prepare("SELECT key || '=' || kind || ':' || typeof(value) || ':' || value "
                         "FROM prefs ORDER BY key");
    std::vector<std::string> seen;
    while (rows.Step() == SqliteStep::Row) {
        seen.push_back(rows.ColumnText(0));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"n=int:integer:3", "t=string:text:hi", "x=float:real:0.5"}));
}

// Each write is committed when the call returns: a process killed right after it loses nothing.
TEST(PreferenceStore, WriteSurvivesAKilledProcess) {
    test::TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The store is opened after the fork, inside the child, because a SQLite connection must
        // not be carried across a fork.
        PreferenceStore store(folder.Path());
        store.SetInt("coin", 1234);
        store.SetString("appVersion", "1.6.0");
        raise(SIGKILL); // no destructors, no close
        // Reached only if raise returns. The child would then exit normally and the WIFSIGNALED
        // check in the parent would fail.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("coin", 0), 1234);
    EXPECT_EQ(store.GetString("appVersion", "0.0.0"), "1.6.0");
}

TEST(PreferenceStore, CorruptFileIsMovedAsideWithItsCompanions) {
    test::TempFolder folder;
    // Without the SQLite header at its start the file is not taken for a database at all.
    const std::string garbage(4096, '\x5a');
    WriteFile(folder.Path() / "prefs.db", garbage);
    WriteFile(folder.Path() / "prefs.db-wal", "stale wal");

    LogCapture log;
    {
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("coin"));
        // Goes into the fresh store that replaced the damaged one; the reopening at the end shows
        // that it was kept.
        store.SetInt("coin", 9);
    }
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("moved the damaged store aside"));

    const auto moved = FilesStartingWith(folder.Path(), "prefs.db.corrupt-");
    ASSERT_EQ(moved.size(), 3u); // the database, its -wal and the -shm SQLite made while trying
    // The three names share one stamp and two of them add a suffix, so the shortest, the database
    // itself, sorts first.
    const std::filesystem::path database = *std::min_element(moved.begin(), moved.end());
    EXPECT_EQ(ReadFile(database), garbage);
    EXPECT_EQ(ReadFile(database.string() + "-wal"), "stale wal");
    // Name form: prefs.db.corrupt-YYYYMMDD-HHMMSS
    const std::string stamp = database.filename().string().substr(std::string("prefs.db.corrupt-").size());
    // Eight digits of date, a hyphen and six digits of time make 15 characters, with the hyphen at
    // index 8.
    ASSERT_EQ(stamp.size(), 15u);
    EXPECT_EQ(stamp[8], '-');

    PreferenceStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("coin", 0), 9);
}

// A valid header with a damaged page opens fine; the integrity check at open finds it.
TEST(PreferenceStore, DamagedPageIsFoundAtOpen) {
    test::TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        // 300 values of 100 bytes are about 30,000 bytes, enough to fill several pages, so the
        // damage below hits a page that is in use.
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    } // the last close checkpoints everything into prefs.db
    {
        // Opening for both reading and writing keeps the existing content; an output-only stream
        // would empty the file.
        std::fstream file(folder.Path() / "prefs.db", std::ios::binary | std::ios::in | std::ios::out);
        // With pages of 4096 bytes this skips the first page, which holds the file header, and
        // starts 16 bytes into the second. The 2000 bytes end at 6112, before the third page
        // begins at 8192.
        file.seekp(4096 + 16);
        const std::string garbage(2000, '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_TRUE(log.Contains("integrity check failed"));
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").size(), 3u); // with -wal and -shm
    EXPECT_FALSE(store.HasKey("key0"));
    store.SetInt("fresh", 1);
    EXPECT_EQ(store.GetInt("fresh", 0), 1);
}

TEST(PreferenceStore, AFileThatCannotBeReadIsKeptAndReported) {
    test::TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("coin", 700);
    }
    const std::filesystem::path file = folder.Path() / "prefs.db";
    std::filesystem::rename(file, folder.Path() / "kept.db");
    ASSERT_TRUE(test_support::MakeUnreadable(file));
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_THAT(store.ReadProblem(), ::testing::HasSubstr(file.string()));
    // is_symlink looks at the link itself and does not follow it, so it tells whether the entry is
    // still in place.
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "not moved aside: it is not damaged";
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").empty());
    EXPECT_FALSE(log.Contains("moved the damaged store aside"));
}

TEST(PreferenceStore, AFolderOrAFifoInPlaceOfTheFilesIsMovedAside) {
    for (const char* name : {"prefs.db", "prefs.db-wal"}) {
        for (const bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(name) + (fifo ? " is a FIFO" : " is a folder"));
            test::TempFolder folder;
            {
                PreferenceStore store(folder.Path());
                store.SetInt("coin", 1);
            }
            const std::filesystem::path file = folder.Path() / name;
            // The -wal file may already be gone after the store closed; remove returns false for a
            // missing file and does not throw.
            std::filesystem::remove(file);
            if (fifo) {
                ASSERT_TRUE(test_support::MakeFifo(file));
            } else {
                // The inner folder makes it non-empty, so it could not simply be deleted like an
                // empty one.
                std::filesystem::create_directories(file / "inside");
            }
            // Replaced inside the callback. If that never ran, the comparison with the empty
            // string below would fail.
            std::string problem = "not run";
            // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
            // store that just opened the path could hang here.
            EXPECT_TRUE(test_support::ReturnsWithoutAWriter(file, [&] {
                PreferenceStore store(folder.Path());
                problem = store.ReadProblem();
                EXPECT_TRUE(store.IsPersistent());
            }));
            // Something moved aside is not a read problem: the new store is persistent and has
            // nothing to report.
            EXPECT_EQ(problem, "");
            EXPECT_FALSE(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").empty());
        }
    }
}

TEST(PreferenceStore, AFileWithoutReadPermissionIsKeptAndReported) {
    // Permission bits do not stop root from reading, so the case cannot be set up for it.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    test::TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("coin", 700);
    }
    std::filesystem::permissions(folder.Path() / "prefs.db", std::filesystem::perms::none);
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_THAT(store.ReadProblem(), ::testing::HasSubstr("prefs.db"));
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.corrupt-").empty());
    // Gives the permissions back so that the last check can open the file and find the old value,
    // which shows that it was left untouched.
    std::filesystem::permissions(folder.Path() / "prefs.db",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("coin", 0), 700);
}

TEST(PreferenceStore, TheFilesAreTheOwnersOnly) {
    test::TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("coin", 1);
    // The store has to be open and written to here: in WAL mode the -wal and -shm files exist
    // while the database is in use, and the last close normally removes them.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
        // The mask keeps only the read, write and execute bits, and what is left must be exactly
        // 0600.
        EXPECT_EQ(std::filesystem::status(folder.Path() / name).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    }
}

TEST(PreferenceStore, UnusableFolderFallsBackToMemory) {
    test::TempFolder folder;
    // An ordinary file where a folder is expected, so no path below it can exist.
    const std::filesystem::path notAFolder = folder.Path() / "file";
    WriteFile(notAFolder, "x");
    // A folder that exists but takes no new file: read-only for a user, and for root /proc/self.
    const std::filesystem::path readOnly = folder.Path() / "read-only";
    std::filesystem::create_directory(readOnly);
    // Read and execute let the folder be listed and entered; without write, no file can be created
    // in it.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::filesystem::path unwritable =
        ::geteuid() == 0 ? std::filesystem::path("/proc/self") : readOnly;

    for (const std::filesystem::path& unusable : {notAFolder, unwritable}) {
        SCOPED_TRACE(unusable.string());
        LogCapture log;
        PreferenceStore store(unusable);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("in memory"));
        EXPECT_FALSE(log.Contains("moved the damaged store aside")) << "there was no store to move";
        EXPECT_THAT(store.ReadProblem(), ::testing::HasSubstr(unusable.string()));
        store.SetInt("coin", 5);
        // The fallback still works as a store for as long as the object lives: values written can
        // be read back from it.
        EXPECT_EQ(store.GetInt("coin", 0), 5);
    }
}

} // namespace
} // namespace eng
