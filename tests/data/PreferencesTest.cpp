/*
 * Checks the small values kept per user in the preference database and the player's progress built
 * on top of them. PlayerPrefsManager puts the bound user id before each key, while its Store()
 * takes keys as they are. UserInfo reads both the preferences and the skin record in Initialize(),
 * keeps them in memory and writes changes back, so calling Initialize() again acts as a restart.
 * UserData turns that progress into the JSON kept in the cloud and back.
 */
#include "data/DataFixture.h"

#include "data/UserData.h"
#include "data/UserInfo.h"
#include "support/HostileFiles.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace data_test {
namespace {

using Preferences = DataFixture;

TEST_F(Preferences, EveryKeyIsTheUsersOwnAndReachesTheFile) {
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PREFS_COIN, 7);
    PlayerPrefsManager::SetFloat("volume", 0.25f);
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_EMAIL, "a@b.c");
    // Goes straight to the store, so this key gets no user part and is shared by all users of the
    // device.
    PlayerPrefsManager::Store().SetInt(PlayerPrefsManager::LOCAL_LANG, 15);

    // A second connection sees what the first committed.
    const eng::PreferenceStore disk(eng::Platform::persistentDataPath());
    EXPECT_EQ(disk.GetInt("abc_coin"), 7);
    EXPECT_EQ(disk.GetFloat("abc_volume"), 0.25f);
    EXPECT_EQ(disk.GetString("abc_fb_email"), "a@b.c");
    EXPECT_EQ(disk.GetInt("localLang"), 15);
    EXPECT_FALSE(disk.HasKey("coin"));
    EXPECT_FALSE(disk.HasKey("abc_localLang"));

    // Changing the id changes the key from "abc_coin" to "xyz_coin". The first user's value stays
    // in the file and is found again once the id is set back.
    PlayerPrefsManager::SetUID("xyz");
    EXPECT_FALSE(PlayerPrefsManager::HasKey(PlayerPrefsManager::PREFS_COIN)) << "another user's coins";
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN, 99), 99);
    PlayerPrefsManager::SetUID("abc");
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN), 7);
    PlayerPrefsManager::DeleteKey(PlayerPrefsManager::PREFS_COIN);
    EXPECT_FALSE(disk.HasKey("abc_coin"));
    EXPECT_TRUE(Debug::logList().empty());
}

TEST_F(Preferences, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, 1), 1);
    EXPECT_EQ(PlayerPrefsManager::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID), "");
    EXPECT_EQ(PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID, "none"), "none");
}

// The value is not dropped: it is stored under "_coin", a key that belongs to no user, and the log
// is the sign that the call came too early.
TEST_F(Preferences, BeforeAUserIsBoundTheKeyHasAnEmptyUserPartAndTheErrorIsLogged) {
    PlayerPrefsManager::Reset();
    EXPECT_EQ(PlayerPrefsManager::GetKeyByUID("coin"), "_coin");
    EXPECT_TRUE(Logged("no user id is bound: call SetUID() first"));
    PlayerPrefsManager::SetInt("coin", 3);
    EXPECT_EQ(PlayerPrefsManager::Store().GetInt("_coin"), 3);
}

TEST_F(Preferences, TheStoreFollowsThePersistentDataFolder) {
    PlayerPrefsManager::SetInt("coin", 5);
    // The store may not hold on to the file it opened first. Once the folder changes, the next
    // call has to open the database there, where the coin was never set.
    eng::testing::TestEngine other; // installs another persistent data folder
    EXPECT_EQ(PlayerPrefsManager::Store().FilePath(), eng::Platform::persistentDataPath() / "prefs.db");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("coin"));
}

class Progress : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        user->Initialize();
    }
    // Reads the file and not the copy in UserInfo, so tests can tell what was saved from what is
    // held in memory. A missing or broken file fails the test here.
    MyButtonSkin SkinOnDisk() {
        MyButtonSkin skin;
        EXPECT_EQ(LocalDataManager::Instance()->Open(skin, UserInfo::SKIN_FILE), RecordFile::E_Open::OPENED);
        return skin;
    }
    // Taken while the fixture is constructed; the data is loaded later, by Initialize() in
    // SetUp().
    UserInfo* user = UserInfo::Instance();
};

TEST_F(Progress, AFirstStartIsLevelOneWithNoCoinsAndThePlainSkinStored) {
    EXPECT_EQ(user->clearedLevel(), 0);
    // The current level is the cleared level plus one, so it is 1 before anything is cleared.
    EXPECT_EQ(user->currentLevel(), 1);
    EXPECT_EQ(user->currentSection(), 0);
    EXPECT_EQ(user->coin(), 0);
    EXPECT_EQ(user->clearedBonusStage(), 0);
    EXPECT_EQ(user->buttonSkin().skinList, std::vector<int>{0});
    EXPECT_EQ(user->buttonSkin().currentSkin, 0);
    // Initialize() writes the plain skin at once when it finds no record, so later tests can count
    // on a file being there.
    EXPECT_EQ(SkinOnDisk().skinList, std::vector<int>{0});
}

TEST_F(Progress, ProgressSurvivesARestart) {
    user->AddClearLevel();
    user->AddClearLevel();
    user->AddCoin(250);
    user->AddSection();
    user->SetClearedBonusStage(4);
    user->PurchaseSkin(5);
    // Buying a skin also selects it. Going back to 0 makes the selection differ from the last
    // purchase, so both must be stored.
    user->ChangeSkin(0);

    user->Initialize();
    EXPECT_EQ(user->clearedLevel(), 2);
    EXPECT_EQ(user->currentLevel(), 3);
    EXPECT_EQ(user->coin(), 250);
    EXPECT_EQ(user->currentSection(), 1);
    // After a restart the section being shown starts at the current one.
    EXPECT_EQ(user->selectSection(), 1);
    EXPECT_EQ(user->clearedBonusStage(), 4);
    EXPECT_EQ(user->buttonSkin().skinList, (std::vector<int>{0, 5}));
    EXPECT_EQ(user->buttonSkin().currentSkin, 0);
}

TEST_F(Progress, CoinsNeverGoBelowZero) {
    user->SetCoin(200);
    // 200 - 500 would be -300 and is held at 0. SetCoin() treats a negative value differently and
    // keeps the old balance.
    user->ConsumeCoin(500);
    EXPECT_EQ(user->coin(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN, -1), 0);
    user->SetCoin(40);
    user->SetCoin(-10);
    EXPECT_EQ(user->coin(), 40) << "a negative balance is ignored";
    user->ConsumeCoin(15);
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN), 25);
}

TEST_F(Progress, BuyingAnOwnedSkinWritesNothing) {
    user->PurchaseSkin(3);
    EXPECT_EQ(SkinOnDisk().skinList, (std::vector<int>{0, 3}));
    EXPECT_EQ(SkinOnDisk().currentSkin, 3);
    // With the file gone, any write during the second purchase would bring it back.
    LocalDataManager::Instance()->Delete(DataPath(UserInfo::SKIN_FILE));
    user->PurchaseSkin(3);
    EXPECT_EQ(user->buttonSkin().skinList, (std::vector<int>{0, 3}));
    EXPECT_FALSE(std::filesystem::exists(DataPath(UserInfo::SKIN_FILE)));
}

TEST_F(Progress, ADamagedSkinRecordIsSetAsideBeforeThePlainSkinReplacesIt) {
    user->PurchaseSkin(5);
    const std::string path = DataPath(UserInfo::SKIN_FILE);
    std::vector<std::uint8_t> flipped = ReadBytes(path);
    flipped[2] ^= 0x20; // inside the type name
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"cut short", {0xA2, 0x01}}, {"a flipped byte", flipped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::StartRun({});
        WriteBytes(path, c.bytes);
        // Initialize() must move the damaged file away before it stores the plain skin, or the
        // list of purchases would be overwritten.
        user->Initialize();
        EXPECT_TRUE(Logged("the skin record is damaged (set aside)"));
        // Damage is not a read failure: the file could be read and was moved, so the start may go
        // on.
        EXPECT_EQ(LocalDataManager::Instance()->readFailure(), "");
        EXPECT_EQ(user->buttonSkin().skinList, std::vector<int>{0});
        EXPECT_EQ(SkinOnDisk().skinList, std::vector<int>{0}) << "the damaged file is replaced";
        // Files set aside by earlier cases stay in the folder, so the search compares contents
        // with this case's bytes and does not count files.
        bool bKept = false;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
            bKept = bKept || (entry.path().filename().string().starts_with("MyButtonSkin.dat.broken-") &&
                              ReadBytes(entry.path().string()) == c.bytes);
        }
        EXPECT_TRUE(bKept) << "the purchased skins can still be recovered";
    }
}

TEST_F(Progress, ASkinRecordThatCannotBeReadStopsWithItsNameAndIsKept) {
    const std::string path = DataPath(UserInfo::SKIN_FILE);
    // SetUp() has already stored the plain skin at this path, which must be free for the
    // unreadable entry.
    std::filesystem::remove(path);
    ASSERT_TRUE(test_support::MakeUnreadable(path));
    user->Initialize();
    EXPECT_THAT(LocalDataManager::Instance()->readFailure(), testing::HasSubstr(path))
        << "the boot stops with it";
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "not written over with the plain skin";
}

// The section is loaded at the first call of currentSection(), not in Initialize(). That call also
// sets the shown section, so 3 replaces the 1 chosen just before. Once loaded, later choices stay:
// after SetSection(2) the shown section is 2 and the current one is still 0.
TEST_F(Progress, TheFirstReadOfTheSectionAlsoShowsItAndStoresIt) {
    PlayerPrefsManager::SetInt(PlayerPrefsManager::CURRENT_SECTION, 3);
    user->Initialize();
    user->SetSection(1);
    EXPECT_EQ(user->currentSection(), 3);
    EXPECT_EQ(user->selectSection(), 3);
    PlayerPrefsManager::DeleteKey(PlayerPrefsManager::CURRENT_SECTION);
    user->Initialize();
    EXPECT_EQ(user->currentSection(), 0);
    EXPECT_TRUE(PlayerPrefsManager::HasKey(PlayerPrefsManager::CURRENT_SECTION)) << "written back";
    user->SetSection(2);
    EXPECT_EQ(user->selectSection(), 2);
    EXPECT_EQ(user->currentSection(), 0);
}

// SetButtonSkin() changes memory only. The next ChangeSkin() writes the whole record, so the skins
// from the cloud reach the file together with the new selection.
TEST_F(Progress, ASkinRecordSetFromTheCloudReachesTheFileAtTheNextChange) {
    user->SetButtonSkin(MyButtonSkin{{0, 2, 9}, 9});
    EXPECT_EQ(SkinOnDisk().skinList, std::vector<int>{0});
    user->ChangeSkin(2);
    EXPECT_EQ(SkinOnDisk().skinList, (std::vector<int>{0, 2, 9}));
    EXPECT_EQ(SkinOnDisk().currentSkin, 2);
}

TEST_F(Progress, TheCloudRecordHasItsExactJsonForm) {
    user->SetClearLevel(11);
    user->SetCurrentSection(1);
    user->SetClearedBonusStage(1);
    user->SetCoin(1234);
    user->PurchaseSkin(4);
    const UserData data = UserData::FromUserInfo(*user);
    // The text is compared exactly, so the order of members and the lack of spaces are part of the
    // format. "lv" holds the current level, which is why 11 cleared levels give 12.
    EXPECT_EQ(data.ToJson(),
              R"({"lv":12,"sec":1,"cbs":1,"coin":1234,"skin":{"skinList":[0,4],"currentSkin":4}})");

    const std::optional<UserData> back = UserData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), data.ToJson());
}

TEST_F(Progress, ACloudRecordIsReadLeniently) {
    // Absent members become zero or an empty list, also inside "skin", where currentSkin arrives
    // without a list.
    const std::optional<UserData> partial = UserData::FromJson(R"({"coin": 70, "skin": {"currentSkin": 2}})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->ToJson(),
              R"({"lv":0,"sec":0,"cbs":0,"coin":70,"skin":{"skinList":[],"currentSkin":2}})");

    // Leniency covers absent members only. A member of the wrong kind rejects the whole record:
    // text for a number, a fraction, a value above the int limit of 2147483647, or a list in place
    // of an object.
    const char* broken[] = {
        "",
        "[1,2]",
        R"({"lv": "3"})",
        R"({"coin": 1.5})",
        R"({"coin": 99999999999})",
        R"({"skin": [0]})",
        R"({"skin": {"skinList": [0, "1"]}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UserData::FromJson(text));
        EXPECT_TRUE(Logged("not a progress record"));
    }
}

} // namespace
} // namespace data_test
