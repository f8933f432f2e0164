#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/DataFixture.h"
#include "data/LocalDataManager.h"
#include "data/MyButtonSkin.h"
#include "data/PlayerPrefsManager.h"
#include "data/SerializableList.h"
#include "data/TimerItem.h"
#include "data/UserInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "support/HostileFiles.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

// One file of a played data folder damaged at a time, then the real boot: it must end, either normally
// with the damage repaired or on the start screen's error, and never lose what it could not read.
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int COINS = 1234;
const MyButtonSkin SKINS{{0, 3, 5}, 5};

enum class E_Damage { NONE = 0, CUT_SHORT, FLIPPED_BYTE, FOLDER, FIFO, UNREADABLE, NO_PERMISSION };

struct Case {
    const char* name; // for the test's name
    std::string file; // below the data folder; "@" stands for the user's record folder
    E_Damage eDamage;
};

std::string DamageName(E_Damage eDamage_) {
    switch (eDamage_) {
    case E_Damage::CUT_SHORT:
        return "CutShort";
    case E_Damage::FLIPPED_BYTE:
        return "FlippedByte";
    case E_Damage::FOLDER:
        return "Folder";
    case E_Damage::FIFO:
        return "Fifo";
    case E_Damage::UNREADABLE:
        return "Unreadable";
    case E_Damage::NO_PERMISSION:
        return "NoPermission";
    case E_Damage::NONE:
        break;
    }
    return "None";
}

// True once the start screen shows its error (its panel counts only once the screen itself is shown).
bool ShowsTheStartScreensError() {
    if (!Container::HasInstance() || !Container::Instance()->initScreen) {
        return false;
    }
    const InitScreen& screen = *Container::Instance()->initScreen;
    return screen.gameObject()->activeInHierarchy() && screen.IsShowingError();
}

// Named in test output by file and damage, not as raw bytes.
void PrintTo(const Case& c_, std::ostream* out_) {
    *out_ << c_.file << " " << DamageName(c_.eDamage);
}

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using data_test::Logged;

class DamagedDataFolder : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ContainerScene::Register();
        ReconnectScene::Register();
        Debug::StartRun({});
        InstallPlatform();
        ASSERT_TRUE(PlayAWhile()) << "the played folder could not be made";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(target, fs::perms::owner_all, ignored); // so the folder can be removed
    }

    // Installs the folders and reads the device id from the data folder, as the program does at start.
    void InstallPlatform() {
        (void)test_support::InstallPlatform(data, GLINTRA_PACKAGE_DIR);
        GameSettings::Instance()->Load(GLINTRA_PACKAGE_DIR, {data});
        AssetBundleManager::Configure(ContentEnvironment::FromSettings(
            *GameSettings::Instance(), eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
    }

    // What a player's folder holds after some play: the device id, working copies of the content,
    // preferences with coins, the skin record, the stored countdowns and a settings override.
    bool PlayAWhile() {
        std::ofstream(data / "settings.json") << R"({"net.connectTimeoutSeconds": 5})";
        bool bDone = false;
        bool bSuccess = false;
        AssetBundleManager::Instance()->Initialize([&](E_BootFailure eFailure_, const std::string&) {
            bDone = true;
            bSuccess = eFailure_ == E_BootFailure::NONE;
        });
        if (!StepUntil([&] { return bDone; })) {
            return false;
        }
        userId = eng::Platform::deviceUniqueIdentifier();
        LocalDataManager* local = LocalDataManager::Instance();
        local->SetUID(userId);
        PlayerPrefsManager::SetUID(userId);
        PlayerPrefsManager::SetInt(PlayerPrefsManager::PREFS_COIN, COINS);
        local->Write(SKINS, UserInfo::SKIN_FILE);
        local->Write(test.wallClock().NowUtc());
        local->Write(SerializableList<TimerItem>{{7, 600.0f}});
        local->Reset();
        PlayerPrefsManager::Reset();
        // The program ends: its preference store closes (and checkpoints) when another folder is used.
        eng::PlatformPaths elsewhere = eng::Platform::paths();
        elsewhere.SetPersistentDataPath(test.TempDir() / "elsewhere");
        eng::Platform::Install(std::move(elsewhere), eng::DeviceInfo{});
        (void)PlayerPrefsManager::Store();
        return bSuccess;
    }

    bool StepUntil(const std::function<bool()>& condition_) {
        // A bound on the waiting only: the boot must end, and a hang must fail the test, not block it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition_()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    [[nodiscard]] fs::path Resolve(const std::string& file_) const {
        const std::string records = "localdata/uid_" + userId + "/data";
        std::string path = file_;
        if (path.starts_with("@")) {
            path = records + path.substr(1);
        }
        return data / path;
    }

    // Damages the file; what it held (or the marker put in a folder) is kept to look for afterwards.
    void Damage(E_Damage eDamage_) {
        Bytes bytes = FileBytes(target);
        switch (eDamage_) {
        case E_Damage::CUT_SHORT:
            bytes.resize(bytes.size() / 2);
            WriteFileBytes(target, bytes);
            kept = bytes;
            break;
        case E_Damage::FLIPPED_BYTE:
            // The first byte, where every format notices (a byte further in may leave a valid record
            // that says something else, which no reader can tell).
            bytes[0] ^= 0x55;
            WriteFileBytes(target, bytes);
            kept = bytes;
            break;
        case E_Damage::FOLDER:
            fs::remove(target);
            fs::create_directories(target);
            kept = Bytes{'m', 'a', 'r', 'k', 'e', 'r'};
            WriteFileBytes(target / "marker", kept);
            break;
        case E_Damage::FIFO:
            fs::remove(target);
            ASSERT_TRUE(test_support::MakeFifo(target));
            break;
        case E_Damage::UNREADABLE:
            fs::remove(target);
            ASSERT_TRUE(test_support::MakeUnreadable(target));
            break;
        case E_Damage::NO_PERMISSION:
            kept = bytes;
            fs::permissions(target, fs::perms::none);
            break;
        case E_Damage::NONE:
            break;
        }
    }

    // True when some file of the data folder (not followed through links) holds the bytes.
    [[nodiscard]] bool KeptSomewhere(const Bytes& bytes_) const {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_regular_file() && !entry.is_symlink() && FileBytes(entry.path()) == bytes_) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] bool AFifoIsKept() const {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_fifo()) {
                return true;
            }
        }
        return false;
    }

    eng::testing::TestEngine test;
    fs::path data = test.TempDir() / "data";
    std::string userId;
    fs::path target;
    Bytes kept;
};

TEST_P(DamagedDataFolder, TheBootRepairsItOrStopsOnTheStartScreenAndLosesNothing) {
    const Case& c = GetParam();
    if (c.eDamage == E_Damage::NO_PERMISSION && ::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    target = Resolve(c.file);
    ASSERT_TRUE(fs::exists(target)) << target;
    const bool bProgress = !c.file.starts_with("JsonData") && c.file != "settings.json";
    Damage(c.eDamage);
    // A reader waiting on the FIFO would hang the whole test: past the bound a writer frees it, so the
    // test fails instead.
    std::atomic<bool> bFed{false};
    std::jthread unblock;
    if (c.eDamage == E_Damage::FIFO) {
        unblock = std::jthread([&bFed, fifo = target](std::stop_token stop_) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stop_.stop_requested()) {
                if (std::chrono::steady_clock::now() > limit) {
                    test_support::FeedFifo(fifo);
                    bFed = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    InstallPlatform(); // a new start of the program reads the damaged folder
    Debug::StartRun({});
    eng::SceneManager::LoadScene(ContainerScene::NAME);

    ASSERT_TRUE(StepUntil([] { return ShowsTheStartScreensError() || Logged("boot: services started"); }))
        << "the boot neither finished nor stopped";
    const bool bStopped = ShowsTheStartScreensError();
    EXPECT_FALSE(bFed) << "the boot waited on the FIFO for a writer";

    // What holds progress is never lost: a file that could not be read stays where it is, a damaged one
    // is set aside. Working copies and settings can be made again, so they are only repaired.
    if (bProgress) {
        switch (c.eDamage) {
        case E_Damage::UNREADABLE:
            EXPECT_TRUE(fs::is_symlink(target))
                << "a file that could not be read is neither replaced nor moved";
            break;
        case E_Damage::NO_PERMISSION:
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(FileBytes(target), kept) << "a file that could not be read is not replaced";
            break;
        case E_Damage::FIFO:
            EXPECT_TRUE(AFifoIsKept()) << "the damaged entry is set aside";
            break;
        default:
            EXPECT_TRUE(KeptSomewhere(kept)) << "the damaged bytes are kept for recovery";
            break;
        }
    }
    if (bStopped) {
        return;
    }
    // A normal boot: the player is still the same, with the progress the damage did not take.
    EXPECT_EQ(eng::Platform::deviceUniqueIdentifier(), userId);
    if (c.file != "prefs.db") {
        EXPECT_EQ(UserInfo::Instance()->coin(), COINS);
    }
    if (c.file != "@/MyButtonSkin.dat") {
        EXPECT_EQ(UserInfo::Instance()->buttonSkin().skinList, SKINS.skinList);
    }
    const auto& loader = AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetAssetBundleName("25"), "picture3") << "every level's picture is mapped";
    EXPECT_EQ(loader->GetAssetBundleName("1"), "picture1");
}

std::vector<Case> Cases() {
    const struct {
        const char* name;
        const char* file;
    } files[] = {
        {"DeviceId", "device-id"},
        {"DeviceIdBackup", "device-id.bak"},
        {"Preferences", "prefs.db"},
        {"SkinRecord", "@/MyButtonSkin.dat"},
        {"TimeRecord", "@/DateTime.dat"},
        {"TimerList", "@/SerializableList`1.dat"},
        {"Settings", "settings.json"},
        {"ConfigBundle", "JsonData/config"},
        {"ConfigManifestText", "JsonData/config.manifest"},
        {"PictureBundle", "JsonData/picture3"},
        {"BundleList", "JsonData/Android"},
    };
    std::vector<Case> cases;
    for (const auto& file : files) {
        for (const E_Damage eDamage : {E_Damage::CUT_SHORT, E_Damage::FLIPPED_BYTE, E_Damage::FOLDER,
                                       E_Damage::FIFO, E_Damage::UNREADABLE, E_Damage::NO_PERMISSION}) {
            cases.push_back({file.name, file.file, eDamage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OneFile, DamagedDataFolder, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info_) {
                             return std::string(info_.param.name) + "_" + DamageName(info_.param.eDamage);
                         });

} // namespace
