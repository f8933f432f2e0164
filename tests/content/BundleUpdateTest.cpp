/*
 * Runs the asset bundle update against real folders: the application package's set in the clear,
 * the enciphered working copies and, for downloads, a local HTTP server. Most tests make one good
 * start, damage or remove something, run the update again, and then compare the outcome, the
 * files, the loader's map and the log. The BundleUpdate fixture covers repairs from the package,
 * and BundleDownload adds a server whose bundles differ from the package's, so a copy's bytes tell
 * where it came from. The BundleUpdateFailure tests work without the fixture and check the failure
 * kind and message handed to the boot.
 */
#include "ContentServer.h"
#include "ContentWorld.h"

#include "content/AssetBundleData.h"
#include "content/AssetBundleLoaderBase.h"
#include "content/AssetBundleManifestUtility.h"
#include "content/WorkingCopyCipher.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

using Fault = ContentServer::Fault;

// A file that does not decipher gives empty bytes, so comparing it with a package file that has
// content fails as an ordinary expectation instead of dereferencing an empty optional.
Bytes Deciphered(const fs::path& path) {
    const std::optional<Bytes> plain = AssetBundleLoaderBase::DecryptFile(path);
    return plain ? *plain : Bytes{};
}

fs::path ManifestText(const fs::path& folder, const std::string& bundle) {
    return folder / (bundle + ".manifest");
}

// Gives each test a fresh world and a log capture that is already open when the test begins. A
// test of the very first start reads that capture as it is; the others call StartOnce, after which
// a logged line can only come from the second run. The log is declared after the world and is
// therefore destroyed before it.
class BundleUpdate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.built) << "glintra-content build failed"; }

    // A first start, then the log of what follows.
    void StartOnce() {
        ASSERT_TRUE(world.RunUpdate().success);
        // Assigning alone would construct the new capture while the old one still lives, because
        // make_unique runs before the old pointer is released.
        log.reset(); // captures nest: the old one goes first
        log = std::make_unique<GameLog>();
    }

    ContentWorld world;
    std::unique_ptr<GameLog> log = std::make_unique<GameLog>();
};

TEST_F(BundleUpdate, FirstStartCopiesTheSetEncipheredAndStoresTheVersion) {
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(world.preferences->GetString("appVersion"), "1.6.0");
    // Both halves of a bundle, the archive and its manifest text, must differ from the package
    // file on disk and yet decipher back to it. The platform manifest is the exception: it is
    // copied byte for byte, as the comparison after the loop shows.
    for (const std::string& bundle : kBundles) {
        for (const fs::path& file : {fs::path(bundle), fs::path(bundle + ".manifest")}) {
            const Bytes plain = ReadBytes(world.PackageSet() / file);
            const Bytes copy = ReadBytes(world.WorkingSet() / file);
            EXPECT_NE(copy, plain) << file << " is stored in the clear";
            EXPECT_EQ(Deciphered(world.WorkingSet() / file), plain) << file;
        }
    }
    EXPECT_EQ(ReadBytes(world.WorkingSet() / "Android"), ReadBytes(world.PackageSet() / "Android"));
    EXPECT_FALSE(fs::exists(world.WorkingSet() / "temp"));
    EXPECT_TRUE(log->Errors().empty()) << log->Errors().front();
    EXPECT_TRUE(log->Contains(
        "asset bundles mapped: config, level, shop, skin, stringtable, picture1, picture2 (8 assets)"));

    AssetBundleLoaderJsonData& loader = world.Loader();
    EXPECT_EQ(loader.GetAssetBundleName("config"), "config");
    // Assets are looked up by their own name, not by the bundle's: 11 lies in picture2. That is
    // how seven bundles map to eight assets.
    EXPECT_EQ(loader.GetAssetBundleName("11"), "picture2");
    const eng::TextAssetPtr level = loader.GetAssetFromAssetBundle("level", true);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Text(), Text(ReadBytes(world.sources / "tables/level.json")));
    EXPECT_EQ(loader.GetAssetBundleData("picture1")->dependencyNames, std::vector<std::string>{"level"});
}

TEST_F(BundleUpdate, SecondStartCopiesNothing) {
    StartOnce();
    // Comparing the stored bytes, not the deciphered ones, shows that the file itself was left as
    // it was.
    const Bytes before = ReadBytes(world.WorkingSet() / "shop");
    // Any copy would now fail: the package is gone.
    fs::remove_all(world.PackageSet());
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_EQ(ReadBytes(world.WorkingSet() / "shop"), before);
    EXPECT_TRUE(log->Errors().empty()) << log->Errors().front();
    EXPECT_FALSE(log->Contains("bundles copied"));
    EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets);
}

TEST_F(BundleUpdate, AnotherApplicationVersionCopiesAgain) {
    StartOnce();
    world.preferences->SetString("appVersion", "1.5.9");
    // Without this removal the copy from the first start would satisfy the comparison below; now a
    // matching file can only have been written by the second run.
    fs::remove(world.WorkingSet() / "config");
    EXPECT_TRUE(world.RunUpdate().success);
    EXPECT_TRUE(log->Contains("7 bundles copied"));
    EXPECT_EQ(Deciphered(world.WorkingSet() / "config"), ReadBytes(world.PackageSet() / "config"));
    EXPECT_EQ(world.preferences->GetString("appVersion"), "1.6.0");
}

TEST_F(BundleUpdate, DeletedManifestTextWithoutServerIsRepairedFromThePackage) {
    StartOnce();
    // Only the text goes and the shop archive stays, yet the bundle counts as lost: an archive
    // without its manifest text cannot be checked. The update tries the server first, for this 1
    // bundle, and turns to the package when that fails.
    fs::remove(ManifestText(world.WorkingSet(), "shop"));
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_TRUE(
        log->Contains("download of 1 bundles from http://127.0.0.1:9/AssetBundles/1.6.0/JsonData/Android/"));
    EXPECT_TRUE(log->Contains("copying the bundle set from the application package again"));
    EXPECT_FALSE(fs::exists(world.WorkingSet() / "temp"));
    EXPECT_EQ(Deciphered(ManifestText(world.WorkingSet(), "shop")),
              ReadBytes(ManifestText(world.PackageSet(), "shop")));
    EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets);
    EXPECT_FALSE(log->HasError("two bundles hold the same asset name")) << "a repair is not a conflict";
}

TEST_F(BundleUpdate, CorruptWorkingCopyIsRecopiedFromThePackage) {
    // Well-formed cipher data made with another password, so its length is right and only the key
    // is wrong.
    const Bytes foreign = [] {
        std::string error;
        const auto key = WorkingCopyCipher::KeyFromPassword("other#%1");
        return *WorkingCopyCipher(*key).Encrypt(Bytes(64, 'x'), error);
    }();
    // Cutting 5 bytes leaves a length that is no multiple of the 16-byte block. Cutting 16 keeps
    // whole blocks but loses the last one with its padding, so a length check alone would miss it.
    // The manifest text cut to 7 bytes is shorter than a single block, and the platform manifest
    // becomes 40 zero bytes, which is no archive.
    const struct {
        const char* what;
        std::string file;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"truncated bundle", "level", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 5); }},
        {"bundle cut at a block", "level",
         [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 16); }},
        {"bundle of another key", "picture1", [&](const fs::path& p) { WriteBytes(p, foreign); }},
        {"truncated manifest text", "config.manifest", [](const fs::path& p) { fs::resize_file(p, 7); }},
        {"platform manifest", "Android", [](const fs::path& p) { WriteBytes(p, Bytes(40, 0)); }},
    };
    StartOnce();
    // The cases share one world, so each starts from the set that the case before it had repaired.
    for (const auto& c : cases) {
        const fs::path damaged = world.WorkingSet() / c.file;
        c.damage(damaged);
        const ContentWorld::Outcome outcome = world.RunUpdate();
        EXPECT_TRUE(outcome.success) << c.what << ": " << outcome.message;
        const Bytes expected = ReadBytes(world.PackageSet() / c.file);
        // The platform manifest is stored in the clear and is compared as it lies on disk; the
        // other files are deciphered first.
        EXPECT_EQ(c.file == "Android" ? ReadBytes(damaged) : Deciphered(damaged), expected) << c.what;
        EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets) << c.what;
        EXPECT_TRUE(world.Loader().GetAssetFromAssetBundle("1", true)) << c.what;
    }
}

// Damage that the cipher and the archive reader both let through: only the manifest text's CRC and asset
// list tell it apart from a good copy.
TEST_F(BundleUpdate, WorkingCopyThatStillDeciphersButDisagreesWithItsManifestTextIsRepaired) {
    // Byte 72 is byte 8 of the cipher block that begins at 64. With chained blocks, the change
    // garbles the plain text of that block and flips the same bits in byte 8 of the following one.
    // The offset must stay clear of the last two blocks, or the padding would break and the file
    // would no longer decipher. A file shorter than the offset makes at() throw.
    const auto flipCipherByte = [](std::size_t at) {
        return [at](const fs::path& p) {
            Bytes bytes = ReadBytes(p);
            bytes.at(at) ^= 0x5A; // garbles one plain block and one byte of the next; the padding stays
            WriteBytes(p, bytes);
        };
    };
    // Writes a properly enciphered file under the wrong name, so the cipher has nothing to object
    // to. The file name is captured by value because the argument is a temporary that is gone by
    // the time the damage is done.
    const auto encipheredFromPackage = [this](const std::string& file) {
        return [this, file](const fs::path& p) {
            ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(ReadBytes(world.PackageSet() / file), p));
        };
    };
    const struct {
        const char* what;
        std::string file;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"a changed byte in the bundle's data", "level", flipCipherByte(72)},
        {"another bundle's bytes", "level", encipheredFromPackage("shop")},
        {"another bundle's bytes and manifest text", "picture2.manifest",
         encipheredFromPackage("level.manifest")},
        {"a changed byte in the manifest text's asset list", "picture1.manifest", flipCipherByte(69)},
    };
    StartOnce();
    for (const auto& c : cases) {
        const fs::path damaged = world.WorkingSet() / c.file;
        c.damage(damaged);
        // Guards the case itself: damage that failed to decipher would be caught earlier, and the
        // comparison with the manifest text would go untested.
        ASSERT_TRUE(AssetBundleLoaderBase::DecryptFile(damaged)) << c.what << ": the damage must decipher";
        const ContentWorld::Outcome outcome = world.RunUpdate();
        EXPECT_TRUE(outcome.success) << c.what << ": " << outcome.message;
        EXPECT_EQ(Deciphered(damaged), ReadBytes(world.PackageSet() / c.file)) << c.what;
        EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets) << c.what;
        // Opens assets from the bundles the cases touch, since a correct count of mapped assets
        // does not prove that their archives can be read.
        for (const char* asset : {"level", "1", "2", "11"}) {
            EXPECT_TRUE(world.Loader().GetAssetFromAssetBundle(asset, true)) << c.what << ": " << asset;
        }
    }
}

// A copy that agrees with its manifest text, but holds two texts the game would both call "config".
TEST_F(BundleUpdate, ABundleWithTwoTextsOfOneNameIsRepaired) {
    if (!eng::test::HasZipTool()) {
        GTEST_SKIP() << "the zip tool is not installed";
    }
    StartOnce();
    const fs::path folder = world.test.TempDir() / "two-configs";
    // Both file names yield the asset name config, as the part after the first dot is dropped:
    // config.json and config.old.json.
    const std::vector<std::string> texts{"assets/jsondata/config/config.json",
                                         "assets/jsondata/config/config.old.json"};
    for (const std::string& text : texts) {
        fs::create_directories((folder / text).parent_path());
        std::ofstream(folder / text) << R"({"listconfigRow":[{"id":1,"value":30}]})";
    }
    const fs::path archive = folder / "config";
    ASSERT_TRUE(eng::test::Zip(folder, archive, texts));
    const Bytes bundle = ReadBytes(archive);
    const auto opened = eng::ContentBundle::LoadFromFile(archive);
    ASSERT_TRUE(opened);
    // The manifest text is made from this very archive, with its own CRC and asset list, so both
    // of those checks pass and only the clash of names is left to find.
    const std::string manifest = AssetBundleManifestUtility::Write(
        {AssetBundleManifestUtility::Crc(bundle), opened->AssetNames(), {}});
    // Archive and manifest text are replaced together; a new archive beside the old text would
    // already be rejected for its CRC.
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(bundle, world.WorkingSet() / "config"));
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(Bytes(manifest.begin(), manifest.end()),
                                                   ManifestText(world.WorkingSet(), "config")));

    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_TRUE(log->HasError("it holds two assets named config"));
    EXPECT_EQ(Deciphered(world.WorkingSet() / "config"), ReadBytes(world.PackageSet() / "config"));
    // The text must be the one from the sources again, not either of the two planted rows.
    EXPECT_EQ(world.Loader().GetAssetFromAssetBundle("config", true)->Text(),
              Text(ReadBytes(world.sources / "tables/config.json")));
}

TEST(BundleUpdateFailure, PackageWithoutTheSetEndsInTheStartScreensError) {
    // An empty name in missing stands for the whole set. The text in named must appear both in the
    // message given to the boot and in the error log.
    const struct {
        const char* what;
        std::string missing;
        std::string named;
    } cases[] = {
        {"no set at all", "", "StreamingAssets/jsondata/Android is missing or unreadable"},
        {"no manifest bundle", "Android", "StreamingAssets/jsondata/Android is missing or unreadable"},
        {"a bundle missing", "shop", "StreamingAssets/jsondata/shop from the application package"},
        {"a manifest text missing", "picture2.manifest", "StreamingAssets/jsondata/picture2.manifest"},
    };
    for (const auto& c : cases) {
        ContentWorld world;
        ASSERT_TRUE(world.built);
        GameLog log;
        // This happens before any start, so there is no earlier working copy that could hide the
        // gap in the package.
        fs::remove_all(c.missing.empty() ? world.PackageSet() : world.PackageSet() / c.missing);
        const ContentWorld::Outcome outcome = world.RunUpdate();
        EXPECT_EQ(outcome.calls, 1) << c.what;
        EXPECT_FALSE(outcome.success) << c.what;
        EXPECT_EQ(outcome.failure, E_BootFailure::DAMAGED_FILES) << c.what;
        EXPECT_NE(outcome.message.find(c.named), std::string::npos) << c.what << ": " << outcome.message;
        EXPECT_TRUE(log.HasError(c.named)) << c.what;
        EXPECT_NE(world.preferences->GetString("appVersion"), "1.6.0")
            << c.what << ": the next start copies again";
    }
}

TEST(BundleUpdateFailure, EachFailureNamesTheKindThePlayerIsTold) {
    // The last two cases do the same damage and differ only in the server address. With an address
    // the player is told about the connection; with none there was nothing to connect to, so the
    // files are to blame. The first case must run without an earlier start, because the working
    // folder would exist by then and a file could not take its place.
    const struct {
        const char* what;
        bool startedBefore;
        std::function<void(ContentWorld&)> breakIt;
        E_BootFailure expected;
    } cases[] = {
        {"the working folder is a file", false,
         [](ContentWorld& world) {
             fs::create_directories(world.persistent);
             std::ofstream(world.WorkingSet()) << "not a folder";
         },
         E_BootFailure::FOLDER_NOT_WRITABLE},
        {"a lost bundle the package lacks too, the server unreachable", true,
         [](ContentWorld& world) {
             fs::remove(world.WorkingSet() / "shop");
             fs::remove_all(world.PackageSet());
         },
         E_BootFailure::NO_CONNECTION},
        {"the same with no content server to ask", true,
         [](ContentWorld& world) {
             world.environment.strServerBaseUrl.clear();
             fs::remove(world.WorkingSet() / "shop");
             fs::remove_all(world.PackageSet());
         },
         E_BootFailure::DAMAGED_FILES},
    };
    for (const auto& c : cases) {
        ContentWorld world;
        ASSERT_TRUE(world.built);
        if (c.startedBefore) {
            ASSERT_TRUE(world.RunUpdate().success) << c.what;
        }
        c.breakIt(world);
        GameLog log;
        const ContentWorld::Outcome outcome = world.RunUpdate();
        EXPECT_EQ(outcome.failure, c.expected) << c.what << ": " << outcome.message;
        // The text given to the player must also stand in the error log, word for word.
        EXPECT_TRUE(log.HasError(outcome.message)) << c.what;
    }
}

TEST(BundleUpdateFailure, AWrongCipherPasswordSaysTheContentCannotBeDeciphered) {
    ContentWorld world;
    ASSERT_TRUE(world.built);
    world.environment.strCipherPassword = "short"; // five characters make no 16-byte key
    GameLog log;
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_EQ(outcome.failure, E_BootFailure::DAMAGED_FILES);
    EXPECT_NE(outcome.message.find("cannot be deciphered"), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.message.find("short"), std::string::npos) << "the password is never shown";
    // A key that cannot be made must not be reported as a disk that cannot be written.
    EXPECT_FALSE(log.Contains("cannot write the working copy"));
}

TEST(BundleUpdateFailure, AFaultInTheUpdateEndsInTheStartScreensError) {
    ContentWorld world;
    ASSERT_TRUE(world.built);
    // The store is fetched through this function, so throwing here raises an exception from inside
    // the running update. The callback must still come, exactly once, and carry the exception's
    // text.
    world.environment.preferences = []() -> eng::PreferenceStore* {
        throw std::runtime_error("injected fault");
    };
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_EQ(outcome.calls, 1) << "the boot must not wait for an update that died";
    EXPECT_NE(outcome.failure, E_BootFailure::NONE);
    EXPECT_NE(outcome.message.find("injected fault"), std::string::npos) << outcome.message;
}

TEST(BundleUpdateFailure, AWorkingFolderThatCannotBeMadeIsReportedOnce) {
    ContentWorld world;
    ASSERT_TRUE(world.built);
    WriteBytes(world.WorkingSet(), Bytes{'x'}); // a file where the folder belongs
    GameLog log;
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_FALSE(outcome.success);
    EXPECT_NE(outcome.message.find("cannot make the bundle folder"), std::string::npos) << outcome.message;
    // One blocked folder must give one error, not a further one for each of the seven bundles that
    // could not be written into it.
    ASSERT_EQ(log.Errors().size(), 1u) << log.Errors().front() << " / " << log.Errors().back();
    EXPECT_TRUE(log.HasError("cannot make the bundle folder"));
}

TEST(BundleUpdateFailure, InactiveManagerAnswersAtOnce) {
    eng::testing::TestEngine test;
    AssetBundleManager::Configure(ContentEnvironment{});
    AssetBundleManager* manager = AssetBundleManager::Instance();
    // Switched off before Initialize, so the update has no active object to run on and must answer
    // through the callback instead of leaving the caller waiting.
    manager->gameObject()->SetActive(false);
    std::vector<std::string> messages;
    manager->Initialize([&](E_BootFailure failure, const std::string& message) {
        EXPECT_EQ(failure, E_BootFailure::DAMAGED_FILES);
        messages.push_back(message);
    });
    // Two more frames give a second, late answer the chance to show up in the count.
    test.StepFrames(2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("inactive"), std::string::npos) << messages[0];
}

// Downloads from a real HTTP server over a folder laid out by `glintra-content publish`, from a package
// built out of changed sources, so every served bundle differs from the package's.
class BundleDownload : public BundleUpdate {
protected:
    void SetUp() override {
        BundleUpdate::SetUp();
        fs::copy(world.sources, serverSources, fs::copy_options::recursive);
        // A newline at the end changes a table's bytes, and with them the bundle's CRC, while JSON
        // still parses to the same rows.
        for (const auto& entry : fs::directory_iterator(serverSources / "tables")) {
            std::ofstream(entry.path(), std::ios::app) << "\n";
        }
        for (const auto& entry : fs::directory_iterator(serverSources / "pictures")) {
            std::ofstream(entry.path(), std::ios::trunc) << "# Dot\nK #202020\n.K\n";
        }
        ASSERT_EQ(RunTool({"build", "--assets", serverSources.string(), "--out",
                           (serverPackage / "StreamingAssets/jsondata").string()}),
                  0);
        ASSERT_EQ(RunTool({"publish", "--package", serverPackage.string(), "--out", published.string()}), 0);
        server = std::make_unique<ContentServer>(published, world.test.TempDir());
        // Port 0 means that the server did not come up; the test is skipped rather than failed.
        if (server->Port() == 0) {
            GTEST_SKIP() << "python3 http.server is not available";
        }
        world.environment.strServerBaseUrl = server->BaseUrl();
        StartOnce();
    }

    // Both halves must match the served ones. Since the served set differs from the package's,
    // true also means that the bundle was not repaired from the package.
    [[nodiscard]] bool WorkingCopyIsServers(const std::string& bundle) const {
        return Deciphered(world.WorkingSet() / bundle) == ReadBytes(ServerSet() / bundle) &&
               Deciphered(ManifestText(world.WorkingSet(), bundle)) ==
                   ReadBytes(ManifestText(ServerSet(), bundle));
    }
    [[nodiscard]] fs::path ServerSet() const { return published / "AssetBundles/1.6.0/JsonData/Android"; }
    [[nodiscard]] std::string ServerPath(const std::string& file) const {
        return "/AssetBundles/1.6.0/JsonData/Android/" + file;
    }
    // Removes the manifest texts only. That is enough for the update to fetch a bundle again, and
    // the old archive stays behind, as after a partial loss.
    void LoseWorkingCopies(const std::vector<std::string>& bundles) {
        for (const std::string& bundle : bundles) {
            fs::remove(ManifestText(world.WorkingSet(), bundle));
        }
    }

    // These paths may use world because base class members are built first. The same order
    // destroys the server before the world.
    fs::path serverSources = world.test.TempDir() / "server-assets";
    fs::path serverPackage = world.test.TempDir() / "server-package";
    fs::path published = world.test.TempDir() / "www";
    std::unique_ptr<ContentServer> server;
};

TEST_F(BundleDownload, MissingBundlesArriveAndMoveIn) {
    // The two bundles are lost in different ways: picture2 keeps its archive, while shop loses
    // both halves just below.
    LoseWorkingCopies({"shop", "picture2"});
    fs::remove(world.WorkingSet() / "shop"); // the bundle too
    fs::remove_all(world.PackageSet());      // so nothing can come from the package
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_TRUE(WorkingCopyIsServers("shop"));
    EXPECT_TRUE(WorkingCopyIsServers("picture2"));
    EXPECT_FALSE(fs::exists(world.WorkingSet() / "temp"));
    EXPECT_TRUE(log->Contains("2 bundles downloaded"));
    EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets);
    EXPECT_TRUE(world.Loader().GetAssetFromAssetBundle("shop", true));
}

TEST_F(BundleDownload, AStalledServerIsGivenUpAtTheUpdatesTimeLimit) {
    LoseWorkingCopies({"shop"});
    server->SetFault(ServerPath("shop"), Fault::NeverAnswer);
    // With an hour allowed for a single request, only the one-second limit on the whole update can
    // end the wait.
    world.environment.requestOptions.timeout = std::chrono::hours(1);
    world.environment.updateTimeLimit = std::chrono::seconds(1);
    const ContentWorld::Outcome outcome = world.RunUpdate();
    EXPECT_TRUE(outcome.success) << outcome.message;
    EXPECT_TRUE(log->Contains("time limit"));
    EXPECT_TRUE(log->Contains("copying the bundle set from the application package again"));
    EXPECT_FALSE(WorkingCopyIsServers("shop")) << "the boot went on with the package's copy";
    EXPECT_EQ(world.Loader().GetMappedAssetCount(), kAssets);
}

TEST_F(BundleDownload, OneFailureMovesNothingIn) {
    // Three bundles are lost but only shop is broken on the server. Level and picture1 can be
    // downloaded without trouble, and still must not move in, or the set would mix two versions.
    const std::vector<std::string> lost{"level", "shop", "picture1"};
    const auto serve = [this](const fs::path& from, const std::string& as) {
        fs::copy_file(from, ServerSet() / as, fs::copy_options::overwrite_existing);
    };
    // Each break leaves one half of shop wrong or out of reach. A foreign manifest text is
    // reported as a wrong CRC as well, because it is the CRC in the text that the intact archive
    // fails to match. Curl error 18 is a body shorter than announced, and 28 is a time-out.
    const struct {
        const char* what;
        std::function<void()> breakSecond;
        std::string logged;
    } cases[] = {
        {"404", [&] { fs::remove(ServerSet() / "shop"); }, "HTTP status 404"},
        {"manifest text 404", [&] { fs::remove(ManifestText(ServerSet(), "shop")); }, "HTTP status 404"},
        {"not an archive", [&] { WriteBytes(ServerSet() / "shop", Bytes(300, 'x')); },
         "shop is not the bundle the set lists: its CRC is"},
        {"another bundle's bytes", [&] { serve(ServerSet() / "level", "shop"); },
         "shop is not the bundle the set lists: its CRC is"},
        {"an unrelated archive", [&] { serve(world.PackageSet() / "Android", "shop"); },
         "shop is not the bundle the set lists: its CRC is"},
        {"another bundle's manifest text",
         [&] { serve(ManifestText(ServerSet(), "level"), "shop.manifest"); },
         "shop is not the bundle the set lists: its CRC is"},
        {"a damaged manifest text", [&] { WriteBytes(ManifestText(ServerSet(), "shop"), Bytes(40, 'x')); },
         "shop is not the bundle the set lists: its manifest text is damaged"},
        {"body cut short", [&] { server->SetFault(ServerPath("shop"), Fault::CutShort); }, "curl error 18"},
        {"never answers", [&] { server->SetFault(ServerPath("shop"), Fault::NeverAnswer); }, "curl error 28"},
    };
    // Short, so the server that never answers costs 0.8 seconds and ends as curl's own time-out.
    world.environment.requestOptions.timeout = std::chrono::milliseconds(800);
    // The build output that was published. The breaks touch only the published folder, so the good
    // files can be taken from here after each case.
    const fs::path serverBuilt = serverPackage / "StreamingAssets/jsondata";
    for (const auto& c : cases) {
        // A capture for this case alone, so a line logged by an earlier case cannot satisfy the
        // checks below.
        GameLog caseLog;
        c.breakSecond();
        LoseWorkingCopies(lost);
        const ContentWorld::Outcome outcome = world.RunUpdate();
        EXPECT_TRUE(outcome.success) << c.what << ": the package repairs what the server could not";
        for (const std::string& bundle : lost) {
            EXPECT_FALSE(WorkingCopyIsServers(bundle)) << c.what << ": " << bundle << " moved in";
            // Not being the server's copy is not enough: the bundle must be the package's, whole
            // and decipherable.
            EXPECT_EQ(Deciphered(world.WorkingSet() / bundle), ReadBytes(world.PackageSet() / bundle))
                << c.what;
        }
        EXPECT_FALSE(fs::exists(world.WorkingSet() / "temp")) << c.what;
        EXPECT_TRUE(caseLog.Contains(c.logged)) << c.what;
        EXPECT_TRUE(caseLog.Contains("download of 3 bundles")) << c.what;
        // Put the server right for the next case.
        serve(serverBuilt / "shop", "shop");
        serve(ManifestText(serverBuilt, "shop"), "shop.manifest");
        // Emptying the fault list takes back what SetFault asked for; the two copies above undo
        // the breaks made to the files.
        std::ofstream(world.test.TempDir() / "faults.txt", std::ios::trunc).flush();
    }
    // And once the server is right, its copies move in.
    LoseWorkingCopies(lost);
    // Without this last run the cases above would also pass if downloads never worked at all.
    EXPECT_TRUE(world.RunUpdate().success);
    for (const std::string& bundle : lost) {
        EXPECT_TRUE(WorkingCopyIsServers(bundle)) << bundle;
    }
}

} // namespace
} // namespace content_test
