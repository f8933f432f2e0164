/*
 * Checks how the device id is made, stored and recovered, working in temporary folders. The id
 * lies in two files, each holding the id and a check, so one copy can be judged and rebuilt from
 * the other. Two failures are kept apart: a copy that is read but damaged is moved aside and
 * replaced, while a copy that cannot be read is left alone, and with no readable copy the load
 * gives an error instead of a new id. The recovery tests create or write the files, harm them
 * where needed, and load as a new start would.
 */
#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"
#include "support/HostileFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>

namespace eng {
namespace {

std::string StoredId(const std::filesystem::path& folder) {
    std::ifstream in(folder / DeviceInfo::kDeviceIdFile);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(DeviceInfo, DeviceIdIsAUuidV4MadeOnceAndKept) {
    test::TempFolder folder;
    const Environment environment = Environment::FromVariables({{"LANG", "ko_KR.UTF-8"}});
    const DeviceInfo first = DeviceInfo::Detect(environment, folder.Path());
    const std::string& id = first.DeviceId();
    ASSERT_TRUE(DeviceInfo::IsUuid(id)) << id;
    // The groups have 8, 4, 4, 4 and 12 digits with hyphens between, so index 14 (8+1+4+1) begins
    // the third group and index 19 the fourth: in 0f8fad5b-d9cb-469f-a165-70867728950e these are 4
    // and a.
    EXPECT_EQ(id[14], '4');                                         // version
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos); // variant
    EXPECT_TRUE(StoredId(folder.Path()).starts_with(id + " "));

    // A second Detect on the same folder has to read the stored id, since NewUuid gives a
    // different one on each call.
    EXPECT_EQ(DeviceInfo::Detect(environment, folder.Path()).DeviceId(), id);
    EXPECT_NE(DeviceInfo::NewUuid(), DeviceInfo::NewUuid());
    EXPECT_EQ(first.Language(), SystemLanguage::Korean);
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> SetAside(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(name + ".broken-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The id kept in the folder, read as a new start of the program reads it.
std::string Load(const std::filesystem::path& folder, std::string& problem) {
    // A refused load gives no value and becomes an empty string here, so tests about refusal call
    // LoadOrCreateDeviceId directly.
    return DeviceInfo::LoadOrCreateDeviceId(folder, problem).value_or("");
}

TEST(DeviceInfo, TheIdIsKeptTwiceEachCopyWithACheckAndForTheOwnerOnly) {
    test::TempFolder folder;
    std::string problem;
    const std::string id = Load(folder.Path(), problem);
    ASSERT_TRUE(DeviceInfo::IsUuid(id)) << problem;
    for (const char* name : {DeviceInfo::kDeviceIdFile, DeviceInfo::kDeviceIdBackupFile}) {
        SCOPED_TRACE(name);
        const std::string text = FileText(folder.Path() / name);
        EXPECT_TRUE(text.starts_with(id + " ")) << text;
        EXPECT_EQ(text.size(), id.size() + 10) << "the id, a space, eight hex digits of check, a line end";
        EXPECT_EQ(std::filesystem::status(folder.Path() / name).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST(DeviceInfo, ADamagedCopyIsSetAsideAndRestoredFromTheOther) {
    const auto changeOneCharacter = [](const std::filesystem::path& path) {
        std::string text = FileText(path);
        // A leading 0 becomes a, and a becomes b, so the text always differs yet the id still
        // passes IsUuid; only the check stored behind it can show the change.
        text[0] = text[0] == 'a' ? 'b' : 'a'; // still the shape of a UUID
        std::ofstream(path, std::ios::trunc) << text;
    };
    const auto truncate = [](const std::filesystem::path& path) {
        const std::string text = FileText(path);
        // Twenty characters end inside the id, just after the first digit of its fourth group, so
        // the check is gone too.
        std::ofstream(path, std::ios::trunc) << text.substr(0, 20);
    };
    const auto empty = [](const std::filesystem::path& path) { std::ofstream(path, std::ios::trunc); };
    const auto folderInstead = [](const std::filesystem::path& path) {
        std::filesystem::remove(path);
        // The inner folder makes this one non-empty, so it can be neither deleted by a plain
        // remove nor replaced by renaming a file over it.
        std::filesystem::create_directories(path / "inside");
    };
    // Opening a FIFO for reading normally blocks until someone opens it for writing, which is why
    // the load below runs inside ReturnsWithoutAWriter.
    const auto fifoInstead = [](const std::filesystem::path& path) {
        std::filesystem::remove(path);
        test_support::MakeFifo(path);
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } damages[] = {{"one changed character", changeOneCharacter},
                   {"cut short", truncate},
                   {"empty", empty},
                   {"a folder", folderInstead},
                   {"a FIFO", fifoInstead}};
    for (const auto& d : damages) {
        // Either file may be the damaged one, so the repair must work in both directions; a fresh
        // folder each time keeps the count of set-aside files at one.
        for (const char* damaged : {DeviceInfo::kDeviceIdFile, DeviceInfo::kDeviceIdBackupFile}) {
            SCOPED_TRACE(std::string(d.name) + " in " + damaged);
            test::TempFolder folder;
            std::string problem;
            const std::string id = Load(folder.Path(), problem);
            d.damage(folder.Path() / damaged);
            std::string again;
            EXPECT_TRUE(test_support::ReturnsWithoutAWriter(folder.Path() / damaged,
                                                            [&] { again = Load(folder.Path(), problem); }));
            EXPECT_EQ(again, id) << "the player's progress stays under the same id";
            EXPECT_EQ(problem, "");
            EXPECT_EQ(SetAside(folder.Path(), damaged).size(), 1u) << "the damaged copy is kept";
            EXPECT_EQ(FileText(folder.Path() / DeviceInfo::kDeviceIdFile),
                      FileText(folder.Path() / DeviceInfo::kDeviceIdBackupFile))
                << "both copies whole again";
        }
    }
}

TEST(DeviceInfo, ACopyThatCannotBeReadIsNeverWrittenOver) {
    for (const char* unreadable : {DeviceInfo::kDeviceIdFile, DeviceInfo::kDeviceIdBackupFile}) {
        SCOPED_TRACE(unreadable);
        test::TempFolder folder;
        std::string problem;
        const std::string id = Load(folder.Path(), problem);
        // The readable file is taken away and an unreadable link takes its place, so the id can
        // now come only from the other copy.
        std::filesystem::remove(folder.Path() / unreadable);
        ASSERT_TRUE(test_support::MakeUnreadable(folder.Path() / unreadable));
        EXPECT_EQ(Load(folder.Path(), problem), id);
        EXPECT_EQ(problem, "");
        // is_symlink looks at the link itself without following it; had the load restored this
        // copy as a regular file, the check would fail.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / unreadable)) << "left as it is";
    }
}

TEST(DeviceInfo, WithNoCopyReadableTheStartStopsWithAClearError) {
    test::TempFolder folder;
    std::string problem;
    (void)Load(folder.Path(), problem);
    for (const char* name : {DeviceInfo::kDeviceIdFile, DeviceInfo::kDeviceIdBackupFile}) {
        std::filesystem::remove(folder.Path() / name);
        ASSERT_TRUE(test_support::MakeUnreadable(folder.Path() / name));
    }
    EXPECT_EQ(DeviceInfo::LoadOrCreateDeviceId(folder.Path(), problem), std::nullopt);
    EXPECT_THAT(problem, ::testing::HasSubstr((folder.Path() / DeviceInfo::kDeviceIdFile).string()));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / DeviceInfo::kDeviceIdFile))
        << "no new id over it";

    // Detect does not fail here: it carries the trouble on as an empty id together with the same
    // problem text, which a caller has to look at.
    const DeviceInfo info = DeviceInfo::Detect(Environment::FromVariables({}), folder.Path());
    EXPECT_EQ(info.DeviceId(), "");
    EXPECT_EQ(info.DeviceIdProblem(), problem);

    // A data folder that is not a folder cannot be read either.
    std::ofstream(folder.Path() / "file") << "x";
    // A path below a regular file is an error, unlike a path that does not exist, for which
    // IdStillMadeWhenItCannotBeStored expects a new id.
    EXPECT_EQ(DeviceInfo::LoadOrCreateDeviceId(folder.Path() / "file", problem), std::nullopt);
    EXPECT_THAT(problem, ::testing::HasSubstr("cannot read"));
}

TEST(DeviceInfo, AFolderWithoutReadPermissionStopsTheStart) {
    // Permission bits do not hold root back, so the load would succeed and the expectations would
    // fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder";
    }
    test::TempFolder folder;
    std::string problem;
    const std::string id = Load(folder.Path(), problem);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::none);
    EXPECT_EQ(DeviceInfo::LoadOrCreateDeviceId(folder.Path(), problem), std::nullopt);
    // The rights are given back before the last load, which then finds the first id: the refused
    // load changed nothing.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_THAT(problem, ::testing::HasSubstr("cannot read"));
    EXPECT_EQ(Load(folder.Path(), problem), id);
}

TEST(DeviceInfo, AnIdOfAnEarlierVersionIsKeptAndGainsItsCheckAndCopy) {
    test::TempFolder folder;
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The file holds only the id and a line end. A bare id in the right form is accepted without a
    // check, and the load writes it again with one.
    std::ofstream(folder.Path() / DeviceInfo::kDeviceIdFile) << id << "\n";
    std::string problem;
    EXPECT_EQ(Load(folder.Path(), problem), id);
    EXPECT_TRUE(FileText(folder.Path() / DeviceInfo::kDeviceIdFile).starts_with(id + " "));
    EXPECT_EQ(FileText(folder.Path() / DeviceInfo::kDeviceIdBackupFile),
              FileText(folder.Path() / DeviceInfo::kDeviceIdFile));
}

TEST(DeviceInfo, WithBothCopiesDamagedANewIdIsMadeAndTheOldOnesKept) {
    test::TempFolder folder;
    // Both files can be read but neither holds an id, so no older id can be lost by making a new
    // one.
    std::ofstream(folder.Path() / DeviceInfo::kDeviceIdFile) << "not-a-uuid\n";
    std::ofstream(folder.Path() / DeviceInfo::kDeviceIdBackupFile) << "also not\n";
    LogCapture log;
    std::string problem;
    const std::string id = Load(folder.Path(), problem);
    EXPECT_TRUE(DeviceInfo::IsUuid(id));
    EXPECT_TRUE(StoredId(folder.Path()).starts_with(id));
    EXPECT_TRUE(log.Contains("making a new one"));
    EXPECT_EQ(SetAside(folder.Path(), DeviceInfo::kDeviceIdFile).size(), 1u);
    EXPECT_EQ(SetAside(folder.Path(), DeviceInfo::kDeviceIdBackupFile).size(), 1u);
}

TEST(DeviceInfo, IdStillMadeWhenItCannotBeStored) {
    test::TempFolder folder;
    LogCapture log;
    std::string problem;
    const std::string id = Load(folder.Path() / "missing/folder", problem);
    EXPECT_TRUE(DeviceInfo::IsUuid(id));
    EXPECT_TRUE(log.Contains("lasts only this run"));
}

TEST(DeviceInfo, IsUuidAcceptsOnlyTheCanonicalForm) {
    EXPECT_TRUE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5bd-9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
}

TEST(DeviceInfo, OverridesReplaceDetectedFacts) {
    test::TempFolder folder;
    DeviceInfo info = DeviceInfo::Detect(Environment::FromVariables({{"LANG", "en_US"}}), folder.Path());
    // An override is taken as it is, with no demand for the UUID form.
    info.OverrideDeviceId("player-two");
    EXPECT_EQ(info.DeviceId(), "player-two");
    EXPECT_EQ(info.DeviceIdProblem(), "");
    info.OverrideLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(info.Language(), SystemLanguage::ChineseTraditional);
}

TEST(DeviceInfo, OperatingSystemTextNamesSystemReleaseAndMachine) {
    const std::string text = DeviceInfo::OperatingSystemText();
    EXPECT_TRUE(text.starts_with("Linux ")) << text;
    // Two spaces mean exactly three words, so neither the release nor the machine may contain one.
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 2) << text;
}

} // namespace
} // namespace eng
