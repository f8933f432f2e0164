/*
 * Loads bundles from real zip archives, by path and from bytes, and checks the text they deliver
 * and how they fail. The fixture builds one archive per test with the zip tool and skips the test
 * when that tool cannot run. Tests for damaged input read the archive back as bytes and alter them
 * before loading. Failures are expected as a null result with a log message. Background loads go
 * through the fixture's RequestWorker and are polled with WaitDone before their results are read.
 */
#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/ZipTool.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace eng {
namespace {

// Holds bytes outside ASCII, written as hex escapes so that the expected text does not depend on
// the source file's encoding.
const std::string kConfigText = "{\"rows\": [1, 2], \"name\": \"\xED\x94\xBD\xEC\x85\x80\"}\n";

// The folders must exist first, since opening an ofstream does not create them. Binary mode keeps
// "\n" as one byte, so the archived text equals the string given here.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the raw bytes through stream buffer iterators, which skip no whitespace. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls up to 3000 times with 10 ms between checks, about 30 seconds, so a load that hangs fails
// the test instead of blocking the run. The final check also counts an operation that finished
// during the last sleep.
bool WaitDone(const AsyncOperation& operation) {
    for (int i = 0; i < 3000 && !operation.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return operation.IsDone();
}

// A bundle made by the zip tool: text assets in folders (one large and compressible), a folder entry.
class ContentBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasZipTool()) {
            // Skipping in SetUp also keeps the test body from running, so the tests need no check
            // of their own.
            GTEST_SKIP() << "the zip tool is not installed";
        }
        const std::filesystem::path source = _folder.Path() / "source";
        WriteText(source / "assets/jsondata/config/config.json", kConfigText);
        WriteText(source / "assets/jsondata/level/level.json", "[]");
        WriteText(source / "assets/jsondata/level/big.json", std::string(200'000, 'a'));
        std::filesystem::create_directories(source / "assets/empty-folder"); // a folder entry, not an asset
        ASSERT_TRUE(test::Zip(source, _archive,
                              {"assets/empty-folder", "assets/jsondata/config/config.json",
                               "assets/jsondata/level/level.json", "assets/jsondata/level/big.json"}));
    }

    test::TempFolder _folder;
    // Uses _folder in its initialiser, so it must stay declared after it. Members are destroyed in
    // reverse order, which ends the worker before the folder object.
    std::filesystem::path _archive = _folder.Path() / "config";
    RequestWorker _worker;
};

TEST_F(ContentBundleTest, FileBundleListsAndLoadsItsAssets) {
    const auto bundle = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(bundle, nullptr);
    // The bundle takes its name from the file name; a bundle from memory is given its name by the
    // caller.
    EXPECT_EQ(bundle->Name(), "config");
    // The names follow the order in which the members were zipped, and the entry for empty-folder
    // is left out.
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"assets/jsondata/config/config.json",
                                                              "assets/jsondata/level/level.json",
                                                              "assets/jsondata/level/big.json"}));
    const TextAssetPtr config = bundle->LoadText("config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Name(), "assets/jsondata/config/config.json");
    EXPECT_EQ(config->Text(), kConfigText);
    // Requests ignore case, so this finds big.json. Its 200,000 characters also test that a
    // heavily compressed entry is unpacked in full.
    const TextAssetPtr big = bundle->LoadText("BIG.json");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Text(), std::string(200'000, 'a'));
    EXPECT_TRUE(bundle->Contains("level/level"));
    EXPECT_FALSE(bundle->Contains("shop"));
}

TEST_F(ContentBundleTest, MemoryBundleLoadsLikeAFileBundle) {
    const auto bundle = ContentBundle::LoadFromMemory(ReadBytes(_archive), "config");
    ASSERT_NE(bundle, nullptr);
    const TextAssetPtr config = bundle->LoadText("config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Text(), kConfigText);
}

TEST_F(ContentBundleTest, MissingAssetIsLoggedAndEmpty) {
    const auto bundle = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->LoadText("shop"), nullptr);
    EXPECT_TRUE(log.Contains("bundle config has no asset \"shop\""));
}

TEST_F(ContentBundleTest, UnreadableArchivesAreLoggedAndEmpty) {
    WriteText(_folder.Path() / "text", "this is not a zip archive");
    WriteText(_folder.Path() / "zero", "");
    std::vector<std::uint8_t> truncated = ReadBytes(_archive);
    // A zip archive keeps its central directory at the end, so cutting off the second half removes
    // the index needed to open it.
    truncated.resize(truncated.size() / 2);

    LogCapture log;
    EXPECT_EQ(ContentBundle::LoadFromFile(_folder.Path() / "absent"), nullptr);
    EXPECT_EQ(ContentBundle::LoadFromFile(_folder.Path() / "text"), nullptr);
    EXPECT_EQ(ContentBundle::LoadFromFile(_folder.Path()), nullptr); // a folder
    EXPECT_EQ(ContentBundle::LoadFromFile(_folder.Path() / "zero"), nullptr);
    EXPECT_EQ(ContentBundle::LoadFromMemory({}, "empty"), nullptr);
    EXPECT_EQ(ContentBundle::LoadFromMemory(truncated, "truncated"), nullptr);
    // One error for each of the six loads above: four by path and two from memory. A failure that
    // logged twice or not at all would change the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains("cannot open the bundle truncated from memory"));
}

TEST_F(ContentBundleTest, DamagedEntryFailsItsLoadOnly) {
    std::vector<std::uint8_t> bytes = ReadBytes(_archive);
    // Flip bytes inside big.json's compressed data (found by its local header name).
    const std::string marker = "assets/jsondata/level/big.json";
    // The local header precedes the central directory, so the first match is the one in front of
    // the data, not the copy of the name in the index.
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    // The marker has 30 characters, so the loop changes the 130 bytes from at + 70 up to at + 199.
    // The headers and the index stay intact, which lets the archive still open.
    for (auto it = at + static_cast<std::ptrdiff_t>(marker.size()) + 40; it < at + 200; ++it) {
        *it ^= 0x5a;
    }
    const auto bundle = ContentBundle::LoadFromMemory(std::move(bytes), "damaged");
    // Opening succeeds because the damage shows only when the entry is unpacked.
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->LoadText("big"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read assets/jsondata/level/big.json"));
    ASSERT_NE(bundle->LoadText("config"), nullptr);
}

TEST_F(ContentBundleTest, UnloadKeepsOrReleasesLoadedAssets) {
    const auto bundle = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(bundle, nullptr);
    const TextAssetPtr kept = bundle->LoadText("config");
    // With false, the bundle closes and lists no more assets, but an asset handed out earlier
    // keeps its text.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(bundle->AssetNames().empty());
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_EQ(kept->Text(), kConfigText);
    LogCapture log;
    EXPECT_EQ(bundle->LoadText("config"), nullptr);
    EXPECT_TRUE(log.Contains("is unloaded"));

    const auto again = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(again, nullptr);
    const TextAssetPtr released = again->LoadText("config");
    // With true, assets handed out earlier are emptied as well. The holder's pointer stays usable
    // and reports the change through IsLoaded and an empty Text.
    again->Unload(true);
    EXPECT_FALSE(released->IsLoaded());
    EXPECT_TRUE(released->Text().empty());
    again->Unload(true); // repeating is harmless
}

TEST_F(ContentBundleTest, AsyncLoadsDeliverOrExplain) {
    const auto bundle = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(bundle, nullptr);
    // Capturing starts before the requests, so a message is caught however early the worker
    // reaches the load.
    LogCapture log;
    const TextAssetOperationPtr found = bundle->LoadTextAsync("config", _worker);
    const TextAssetOperationPtr missing = bundle->LoadTextAsync("shop", _worker);
    ASSERT_TRUE(WaitDone(*found));
    ASSERT_TRUE(WaitDone(*missing));
    ASSERT_NE(found->asset, nullptr);
    EXPECT_EQ(found->asset->Text(), kConfigText);
    EXPECT_TRUE(found->error.empty());
    EXPECT_EQ(missing->asset, nullptr);
    // The reason is stored in the operation as well as logged, so a caller can read it without the
    // log.
    EXPECT_NE(missing->error.find("has no asset \"shop\""), std::string::npos);
    EXPECT_TRUE(log.Contains("has no asset \"shop\""));
}

// A load queued behind other work finds its bundle unloaded or destroyed and fails cleanly.
TEST_F(ContentBundleTest, AsyncLoadOutlivedByItsBundleFails) {
    std::atomic<bool> release{false};
    // Frees the worker on every way out of the test, so the fixture's worker can be joined.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> releaseOnExit(
        &release, [](std::atomic<bool>* flag) { *flag = true; });
    // Occupies the worker until release is set, so both loads below are still queued when their
    // bundles go away.
    _worker.Post(
        [&] {
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        [] {});
    auto unloaded = ContentBundle::LoadFromFile(_archive);
    auto destroyed = ContentBundle::LoadFromFile(_archive);
    ASSERT_NE(unloaded, nullptr);
    ASSERT_NE(destroyed, nullptr);
    const TextAssetOperationPtr fromUnloaded = unloaded->LoadTextAsync("config", _worker);
    const TextAssetOperationPtr fromDestroyed = destroyed->LoadTextAsync("config", _worker);
    unloaded->Unload(true);
    // The queued load must not rely on the bundle object still existing. A destroyed bundle is
    // reported in the same words as an unloaded one.
    destroyed.reset();
    LogCapture log;
    // Must come after both the unload and the reset; released earlier, the worker could finish a
    // load while its bundle was still open.
    release = true;
    for (const auto& operation : {fromUnloaded, fromDestroyed}) {
        ASSERT_TRUE(WaitDone(*operation));
        EXPECT_EQ(operation->asset, nullptr);
        EXPECT_NE(operation->error.find("is unloaded"), std::string::npos) << operation->error;
    }
}

} // namespace
} // namespace eng
