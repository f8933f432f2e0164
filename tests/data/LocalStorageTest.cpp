/*
 * Checks that records written by the local managers come back unchanged and that bad files neither
 * crash the reader nor cost the user data. A record type lists its fields once, RecordCodec turns
 * them into CBOR with a type name, and RecordFile stores the bytes through a temporary file and a
 * rename. Open() empties its target first and then tells four outcomes apart: opened, not found,
 * broken and unreadable. A broken file is moved aside so that a new one can take its place, while
 * an unreadable one blocks writing and deleting at its path until the manager is reset.
 */
#include "data/DataFixture.h"

#include "data/MyButtonSkin.h"
#include "data/RecordCodec.h"
#include "data/SerializableList.h"
#include "data/TimerItem.h"
#include "support/HostileFiles.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>

namespace data_test {
namespace {

using TimePoint = std::chrono::system_clock::time_point;
using TimerList = SerializableList<TimerItem>;

// RECORD_TYPE is the name stored as "$type" and the default file name. RecordFields() names each
// field for the codec; Self is a template parameter, so one list can serve a const record as well
// as one being filled. A field left out of the list would be lost without an error, which the
// defaulted comparison then shows.
struct Cell {
    static constexpr const char* RECORD_TYPE = "Cell";
    int x = 0;
    std::string label;
    std::vector<float> weights;
    bool operator==(const Cell&) const = default;
    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("x", self_.x);
        fields_("label", self_.label);
        fields_("weights", self_.weights);
    }
};

// Mixes the field kinds the codec must handle: lists of records, lists of lists, a nested record,
// a bool, a 64-bit integer, a double and a time.
struct Board {
    static constexpr const char* RECORD_TYPE = "Board";
    std::vector<Cell> cells;
    std::vector<std::vector<int>> rows;
    Cell cursor;
    bool done = false;
    std::int64_t big = 0;
    double ratio = 0.0;
    TimePoint savedAt{};
    bool operator==(const Board&) const = default;
    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("cells", self_.cells);
        fields_("rows", self_.rows);
        fields_("cursor", self_.cursor);
        fields_("done", self_.done);
        fields_("big", self_.big);
        fields_("ratio", self_.ratio);
        fields_("savedAt", self_.savedAt);
    }
};

Board SampleBoard() {
    Board board;
    // Covers a negative number, an empty label, an empty list, a label with a three-byte UTF-8
    // character and a very small float.
    board.cells = {{1, "one", {0.5f, -2.25f}}, {-7, "", {}}, {3, "drei \xEC\x85\x8B", {1e-7f}}};
    board.rows = {{1, 2, 3}, {}, {-4}};
    board.cursor = {9, "cursor", {3.0f}};
    board.done = true;
    // 2^40 does not fit in 32 bits, so a codec that narrowed the field to int would lose it.
    board.big = 1LL << 40;
    board.ratio = 0.1;
    // The last six digits are a fraction of a second, so rounding to milliseconds or seconds would
    // show up.
    board.savedAt = TimePoint{std::chrono::microseconds(1'767'225'600'123'456)};
    return board;
}

// Gives the braces at the call a type to convert to, since Write() takes a template argument and
// could not deduce one from bare braces.
TimerList Timers(std::initializer_list<TimerItem> items) {
    return TimerList(items);
}

nlohmann::json ReadCbor(const std::string& path) {
    // from_cbor() throws on malformed or trailing bytes, so a bad file fails the test here.
    return nlohmann::json::from_cbor(ReadBytes(path));
}

// The files a damaged record was set aside as ("<record>.broken-<time>").
std::vector<std::filesystem::path> SetAside(const std::string& path) {
    std::vector<std::filesystem::path> found;
    // The time at the end of the name is not known to the test, so files are matched by prefix.
    const std::string prefix = std::filesystem::path(path).filename().string() + ".broken-";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

void RemoveSetAside(const std::string& path) {
    // The list is complete before anything is removed, so the folder does not change while it is
    // being walked. A whole folder can be set aside too, hence remove_all().
    for (const std::filesystem::path& file : SetAside(path)) {
        std::filesystem::remove_all(file);
    }
}

RecordCodec::Bytes Cbor(const nlohmann::json& value) {
    return nlohmann::json::to_cbor(value);
}

using LocalStorage = DataFixture;

TEST_F(LocalStorage, EachManagerHasItsUsersFolderOnDisk) {
    const std::string root = eng::Platform::persistentDataPath().string();
    // The fixture has already bound the user id "abc"; binding is what creates the two folders.
    EXPECT_EQ(LocalDataManager::Instance()->folderPath(), root + "/localdata/uid_abc/data");
    EXPECT_EQ(LocalPacketManager::Instance()->folderPath(), root + "/localdata/uid_abc/packet");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/localdata/uid_abc/data"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/localdata/uid_abc/packet"));
    EXPECT_EQ(DataPath("pixelgroup3"), root + "/localdata/uid_abc/data/pixelgroup3.dat");
}

TEST_F(LocalStorage, NestedRecordsAndListsComeBackFieldForField) {
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = local->Write(SampleBoard());
    EXPECT_EQ(path, DataPath("Board"));
    Board read;
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read, SampleBoard());

    // A default Board sits between two full ones, so a value carried over from one element to the
    // next would be noticed.
    SerializableList<Board> boards{SampleBoard(), Board{}, SampleBoard()};
    local->Write(boards, "boards");
    SerializableList<Board> readBoards;
    ASSERT_EQ(local->Open(readBoards, "boards"), RecordFile::E_Open::OPENED);
    EXPECT_EQ(readBoards, boards);
}

TEST_F(LocalStorage, AFileNamesItsTypeAndEveryFieldByName) {
    const std::string path = LocalDataManager::Instance()->Write(SampleBoard());
    const nlohmann::json value = ReadCbor(path);
    EXPECT_EQ(value["$type"], "Board");
    EXPECT_EQ(value["cursor"]["$type"], "Cell");
    EXPECT_EQ(value["cells"][2]["label"], "drei \xEC\x85\x8B");
    EXPECT_EQ(value["rows"][0], nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(value["savedAt"]["$type"], "DateTime");

    const std::string listPath = LocalDataManager::Instance()->Write(Timers({{4, 2.5f}}));
    // The default file name has no element type, but "$type" does. Lists of different elements
    // therefore need names of their own if they are not to share one file.
    EXPECT_EQ(listPath, DataPath("SerializableList`1"));
    EXPECT_EQ(ReadCbor(listPath)["$type"], "SerializableList`1[TimerItem]");
    EXPECT_EQ(ReadCbor(listPath)["items"][0]["remainSeconds"], 2.5);
}

// The targets start with values in them, which shows that Open() resets them even when there is no
// file.
TEST_F(LocalStorage, ARecordNeverWrittenIsNotFoundAndLeftEmpty) {
    LocalDataManager* local = LocalDataManager::Instance();
    MyButtonSkin skin{{0, 4}, 4};
    EXPECT_EQ(local->Open(skin), RecordFile::E_Open::NOT_FOUND);
    EXPECT_TRUE(skin.skinList.empty());
    EXPECT_EQ(skin.currentSkin, 0);
    TimePoint time = std::chrono::system_clock::now();
    EXPECT_EQ(local->Open(time), RecordFile::E_Open::NOT_FOUND);
    EXPECT_EQ(time, TimePoint{}) << "a zero date";
}

TEST_F(LocalStorage, AShorterRecordReplacesALongerOneWhole) {
    LocalDataManager* local = LocalDataManager::Instance();
    local->Write(Timers({{1, 100.0f}, {2, 200.0f}, {3, 300.0f}}));
    // If the longer record's tail stayed in the file, the next read would find bytes after the
    // record and call it broken.
    local->Write(Timers({{9, 5.0f}}));
    TimerList read;
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, 9);
    EXPECT_EQ(read[0].remainSeconds, 5.0f);
}

// Starts from one valid encoding and spoils it in different ways: the byte level, the type name,
// the element type and single field values. The file must be judged as a whole, so a list with one
// bad element yields no elements at all.
TEST_F(LocalStorage, AFileThatDoesNotHoldTheRecordIsReportedBrokenAndLeftEmpty) {
    const RecordCodec::Bytes timers = RecordCodec::Encode(Timers({{1, 10.0f}, {2, 20.0f}}));
    const auto cbor = [](const nlohmann::json& value) { return nlohmann::json::to_cbor(value); };
    RecordCodec::Bytes withTrailer = timers;
    // The extra zero byte is a complete CBOR value by itself, so the reader has to check that
    // nothing follows the record.
    withTrailer.push_back(0x00);
    const struct {
        const char* name;
        RecordCodec::Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"cut short by a crash", RecordCodec::Bytes(timers.begin(), timers.begin() + timers.size() / 2)},
        {"bytes after the record", withTrailer},
        {"not CBOR", {'h', 'e', 'l', 'l', 'o'}},
        {"another record type", RecordCodec::Encode(MyButtonSkin{{0}, 0})},
        {"a list of another element type", RecordCodec::Encode(SerializableList<MyButtonSkin>{})},
        {"no type name", cbor({{"items", nlohmann::json::array()}})},
        {"an element of another type",
         cbor({{"$type", "SerializableList`1[TimerItem]"}, {"items", {{{"$type", "Cell"}}}}})},
        {"a field of the wrong kind", cbor({{"$type", "SerializableList`1[TimerItem]"},
                                            {"items", {{{"$type", "TimerItem"}, {"id", "seven"}}}}})},
        {"an id too big for an int", cbor({{"$type", "SerializableList`1[TimerItem]"},
                                           {"items", {{{"$type", "TimerItem"}, {"id", 1LL << 40}}}}})},
        {"a list that is not a list", cbor({{"$type", "SerializableList`1[TimerItem]"}, {"items", 3}})},
    };
    LocalDataManager* local = LocalDataManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts an empty log, so a message from the previous case cannot satisfy the check below.
        Debug::StartRun({});
        WriteBytes(DataPath("timers"), c.bytes);
        // Begins with one timer, so an empty list afterwards proves that the target was cleared.
        TimerList read = Timers({{5, 5.0f}});
        EXPECT_EQ(local->Open(read, "timers"), RecordFile::E_Open::BROKEN);
        EXPECT_TRUE(read.empty());
        EXPECT_TRUE(Logged("timers.dat does not hold a SerializableList`1[TimerItem]"));
    }
}

TEST_F(LocalStorage, HostileRecordsAreBrokenAndSetAsideWithoutCrashingTheReader) {
    // Only the header and its eight-byte length are present, with no elements after them. A reader
    // that reserved memory by the declared count would fail before it noticed the missing data.
    RecordCodec::Bytes endlessArray{0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The JSON library sorts object keys, so currentSkin comes after "$type" and its 0 is exactly
    // one byte at the end. Removing that byte leaves a place for the endless array as the field's
    // value.
    RecordCodec::Bytes endlessList = Cbor({{"$type", "MyButtonSkin"}, {"currentSkin", 0}});
    endlessList.pop_back(); // the map's last value, 0: replaced by a list of 2^63-1 skins
    endlessList.insert(endlessList.end(), endlessArray.begin(), endlessArray.end());
    // Each byte opens one more array, so a parser that recurses per level would exhaust the stack.
    RecordCodec::Bytes nestedArrays(1'000'000, 0x81); // [[[[…0…]]]]
    nestedArrays.push_back(0x00);
    RecordCodec::Bytes nestedMaps;
    for (int i = 0; i < 100'000; ++i) {
        nestedMaps.insert(nestedMaps.end(), {0xA1, 0x61, 'a'}); // {"a": {"a": …}}
    }
    nestedMaps.push_back(0x00);
    MyButtonSkin hoarder;
    // A well-formed record: 1000 takes three bytes in CBOR, so 400,000 of them make about 1.2 MB.
    // It is refused for its size alone.
    hoarder.skinList.assign(400'000, 1000);
    const struct {
        const char* name;
        RecordCodec::Bytes bytes;
    } cases[] = {
        {"an array declaring 2^63-1 elements", endlessArray},
        {"a field declaring 2^63-1 elements", endlessList},
        {"a megabyte of nested one-element arrays", nestedArrays},
        {"nested one-member maps", nestedMaps},
        {"larger than a record may be", RecordCodec::Encode(hoarder)},
    };
    LocalDataManager* local = LocalDataManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DataPath("MyButtonSkin");
        WriteBytes(path, c.bytes);
        MyButtonSkin read{{0, 2}, 2};
        EXPECT_EQ(local->Open(read), RecordFile::E_Open::BROKEN);
        EXPECT_TRUE(read.skinList.empty());
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::vector<std::filesystem::path> aside = SetAside(path);
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE, so a failure does not print a megabyte of bytes.
        EXPECT_TRUE(ReadBytes(aside[0].string()) == c.bytes) << "the damaged bytes are kept for recovery";
        // Leaves the folder empty for the next case, which again expects exactly one file set
        // aside.
        RemoveSetAside(path);
    }
}

// A clock counting 64-bit nanoseconds reaches about 9.22e15 microseconds either way. 9.3e15 still
// fits the file's 64-bit integer but would overflow when converted to the clock, so the range must
// be checked before the conversion.
TEST_F(LocalStorage, ATimeBeyondTheClocksRangeIsBroken) {
    const auto time = [](double micros) {
        return Cbor({{"$type", "DateTime"}, {"utcMicroseconds", static_cast<std::int64_t>(micros)}});
    };
    LocalDataManager* local = LocalDataManager::Instance();
    for (const double micros : {9e18, -9e18, 9.3e15, -9.3e15}) {
        SCOPED_TRACE(micros);
        WriteBytes(DataPath("DateTime"), time(micros));
        TimePoint read = std::chrono::system_clock::now();
        EXPECT_EQ(local->Open(read), RecordFile::E_Open::BROKEN);
        EXPECT_EQ(read, TimePoint{});
    }
    WriteBytes(DataPath("DateTime"), time(9.2e15)); // about the year 2261, still on the clock
    TimePoint read;
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(read.time_since_epoch()).count(),
              static_cast<std::int64_t>(9.2e15));
}

TEST_F(LocalStorage, AFolderOrAFifoInPlaceOfARecordIsBrokenAndSetAside) {
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = DataPath("MyButtonSkin");
    // A folder with something in it, so that moving it can be told from emptying it or making a
    // new one.
    std::filesystem::create_directories(path + "/inside");
    MyButtonSkin read;
    EXPECT_EQ(local->Open(read), RecordFile::E_Open::BROKEN);
    ASSERT_EQ(SetAside(path).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SetAside(path)[0] / "inside")) << "set aside whole";
    RemoveSetAside(path);

    ASSERT_TRUE(test_support::MakeFifo(path));
    // Starts as OPENED, so the BROKEN below can only come from the call inside the lambda.
    RecordFile::E_Open result = RecordFile::E_Open::OPENED;
    EXPECT_TRUE(test_support::ReturnsWithoutAWriter(path, [&] { result = local->Open(read); }))
        << "a reader waiting for a writer of the FIFO blocks the boot";
    EXPECT_EQ(result, RecordFile::E_Open::BROKEN);
    EXPECT_EQ(SetAside(path).size(), 1u);
    // With the FIFO moved away the path is free again, and a broken record does not block later
    // writes.
    EXPECT_TRUE(local->Write(path, MyButtonSkin{{0}, 0}));
}

TEST_F(LocalStorage, ARecordThatCannotBeReadIsNeverWrittenOverNorDeleted) {
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = DataPath("MyButtonSkin");
    // The checks below rely on this being a symbolic link: if it is still one afterwards, neither
    // a rename nor a delete has touched it.
    ASSERT_TRUE(test_support::MakeUnreadable(path));
    MyButtonSkin read{{0, 4}, 4};
    EXPECT_EQ(local->Open(read), RecordFile::E_Open::UNREADABLE);
    EXPECT_TRUE(read.skinList.empty());
    // The failure stays with the manager, which then refuses Write() and Delete() for this path
    // while other paths keep working.
    EXPECT_THAT(local->readFailure(), testing::HasSubstr(path));
    EXPECT_FALSE(local->Write(path, MyButtonSkin{{0}, 0}));
    local->Delete(path);
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "neither replaced nor deleted";
    EXPECT_TRUE(SetAside(path).empty()) << "what cannot be read is not damaged";
    EXPECT_TRUE(local->Write(DataPath("other"), MyButtonSkin{{0}, 0})) << "other records are still written";

    // Reset() forgets the failure but also unbinds the user, so the id has to be set again.
    local->Reset();
    local->SetUID(USER);
    EXPECT_EQ(local->readFailure(), "") << "a new boot reads again";
}

TEST_F(LocalStorage, ARecordWithoutReadPermissionCannotBeRead) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = local->Write(MyButtonSkin{{0, 6}, 6});
    std::filesystem::permissions(path, std::filesystem::perms::none);
    MyButtonSkin read;
    EXPECT_EQ(local->Open(read), RecordFile::E_Open::UNREADABLE);
    // Writing goes through a rename, which the old file's own permissions would not stop. The
    // refusal therefore has to come from the remembered failed read.
    EXPECT_FALSE(local->Write(path, MyButtonSkin{{0}, 0}));
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The earlier failure does not prevent another attempt to read, and the contents are still
    // those of the first write.
    EXPECT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read.currentSkin, 6);
}

// The mode is compared over all permission bits, so any access for group or others fails the test.
TEST_F(LocalStorage, RecordFilesAreTheOwnersOnly) {
    const std::string path = LocalDataManager::Instance()->Write(MyButtonSkin{{0}, 0});
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LocalStorage, AFieldTheFileLacksKeepsItsDefaultAndUnknownMembersAreIgnored) {
    WriteBytes(DataPath("TimerItem"),
               nlohmann::json::to_cbor({{"$type", "TimerItem"}, {"id", 4}, {"addedLater", true}}));
    // The 9.0 given here must not survive: a field missing from the file gets the type's default
    // of 0, not what the caller's object held.
    TimerItem read{9, 9.0f};
    ASSERT_EQ(LocalDataManager::Instance()->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read.id, 4);
    EXPECT_EQ(read.remainSeconds, 0.0f);
}

TEST_F(LocalStorage, ACrashWhileWritingLeavesTheOldRecordAndTheNextWriteSucceeds) {
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = local->Write(MyButtonSkin{{0, 2}, 2});
    // What a crash in the middle of the next write leaves behind: half of the new record beside the old.
    const RecordCodec::Bytes newer = RecordCodec::Encode(MyButtonSkin{{0, 2, 5, 6, 7}, 7});
    // Nine bytes cannot hold a record, since the type name alone has twelve letters. Open() never
    // looks at this file, and the next write replaces it.
    WriteBytes(RecordFile::TemporaryPath(path), RecordCodec::Bytes(newer.begin(), newer.begin() + 9));

    MyButtonSkin read;
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read.skinList, (std::vector<int>{0, 2}));

    local->Write(MyButtonSkin{{0, 2, 5, 6, 7}, 7});
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read.currentSkin, 7);
    EXPECT_FALSE(std::filesystem::exists(RecordFile::TemporaryPath(path)));
}

TEST_F(LocalStorage, AWriteTheDiskRefusesIsLoggedAndKeepsTheOldRecord) {
    LocalDataManager* local = LocalDataManager::Instance();
    const std::string path = local->Write(MyButtonSkin{{0, 3}, 3});
    // The temporary file cannot be made where a folder stands.
    std::filesystem::create_directories(RecordFile::TemporaryPath(path) + "/blocked");
    // Creating the temporary file is the first step, so when it fails the old record has not been
    // touched yet.
    EXPECT_FALSE(local->Write(path, MyButtonSkin{{0, 3, 8}, 8}));
    EXPECT_TRUE(Logged("record not stored: cannot create " + RecordFile::TemporaryPath(path)));
    MyButtonSkin read;
    ASSERT_EQ(local->Open(read), RecordFile::E_Open::OPENED);
    EXPECT_EQ(read.currentSkin, 3);
}

TEST_F(LocalStorage, AFailedRenameIsLoggedAndLeavesNoTemporaryFile) {
    // A folder with content where the record should go: the rename over it fails.
    const std::string path = DataPath("MyButtonSkin");
    std::filesystem::create_directories(path + "/content");
    // Here the temporary file is written in full and the rename fails afterwards, so it has to be
    // removed again.
    EXPECT_FALSE(LocalDataManager::Instance()->Write(path, MyButtonSkin{{0}, 0}));
    EXPECT_TRUE(Logged("record not stored: cannot rename"));
    EXPECT_FALSE(std::filesystem::exists(RecordFile::TemporaryPath(path)));
}

TEST_F(LocalStorage, DeleteRemovesTheFileDoesNothingWithoutOneAndLogsARefusal) {
    LocalDataManager* local = LocalDataManager::Instance();
    local->Delete<MyButtonSkin>();
    local->Delete(DataPath("never"));
    // Deleting what does not exist counts as success, with nothing logged.
    EXPECT_TRUE(Debug::logList().empty());

    const std::string path = local->Write(TimerItem{1, 1.0f});
    local->Delete<TimerItem>();
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder with content cannot be removed as a single file, which gives a refusal that does
    // not depend on permissions.
    std::filesystem::create_directories(DataPath("folder") + "/content");
    local->Delete(DataPath("folder"));
    EXPECT_TRUE(Logged("folder.dat cannot be deleted"));
}

TEST_F(LocalStorage, AnUnboundManagerNamesNoFileReadsNothingAndWritesNothing) {
    LocalDataManager* local = LocalDataManager::Instance();
    // Undoes the fixture's binding. An empty path then runs through the calls below: reading gives
    // NOT_FOUND with an emptied target, and writing returns an empty path.
    local->Reset();
    EXPECT_FALSE(local->isReady());
    EXPECT_EQ(local->GetPath("MyButtonSkin"), "");
    EXPECT_TRUE(Logged("records are kept per user: call SetUID() first"));

    MyButtonSkin skin{{0, 1}, 1};
    EXPECT_EQ(local->Open(skin), RecordFile::E_Open::NOT_FOUND);
    EXPECT_TRUE(skin.skinList.empty());
    EXPECT_EQ(local->Write(skin), "");
    EXPECT_TRUE(Logged("a record cannot be written without a path"));
    local->Delete<MyButtonSkin>();

    // Bound again to look into the user's folder: the refused write must have left nothing there.
    local->SetUID("abc");
    EXPECT_FALSE(std::filesystem::exists(DataPath("MyButtonSkin")));
}

// Leaves out the sub-folder name a local manager has to supply. The path then ends right after the
// user's folder, and the mistake is logged instead of stopping the program.
class ForgetfulManager : public LocalManagerBase<ForgetfulManager> {};

TEST_F(LocalStorage, AManagerThatNamesNoSubFolderSaysSo) {
    ForgetfulManager manager;
    manager.SetUID("abc");
    EXPECT_TRUE(Logged("a local manager must name its sub-folder"));
    EXPECT_EQ(manager.folderPath(), eng::Platform::persistentDataPath().string() + "/localdata/uid_abc/");
}

} // namespace
} // namespace data_test
