/*
 * Checks the naming rules that tie assets to bundles, without any server or real bundle: server
 * addresses and local folders, the strict manifest text format, asset names and kinds, and the
 * loader's map from asset name to bundle. The map tests feed hand-written manifest texts to a
 * loader with an empty environment and then ask it for names, including ones it has to refuse. A
 * last test checks how the content environment is built from settings and platform folders. Each
 * map test gets a fresh loader, while the local data path is static and is emptied again after
 * use.
 */
#include "ContentWorld.h"

#include "content/AssetBundleManifestUtility.h"
#include "content/AssetBundleUtility.h"
#include "engine/platform/PlatformPaths.h"
#include "frame/GameSettings.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

// Built by hand and not with Write, so the parser is tested against the format itself. One asset
// a/b.json gives the version line, "CRC: 1", "Assets:", "- a/b.json" and "Dependencies: []", each
// ended by a line break; an empty list leaves "Assets:" directly followed by the dependencies
// line.
std::string ManifestText(const std::vector<std::string>& assets) {
    std::string text = "ManifestFileVersion: 0\nCRC: 1\nAssets:\n";
    for (const std::string& asset : assets) {
        text += "- " + asset + "\n";
    }
    return text + "Dependencies: []\n";
}

TEST(AssetBundleNames, ServerAddressAndLocalFolder) {
    EXPECT_EQ(AssetBundleUtility::GetURL("https://cdn.example/", "1.6.0", "JsonData", "Android"),
              "https://cdn.example/AssetBundles/1.6.0/JsonData/Android/");
    // The path is static, so it is emptied again below. An empty data path has to give an empty
    // result and not the relative folder "JsonData", which would point into the working directory.
    AssetBundleUtility::SetPersistentDataPath("/data/glintra");
    EXPECT_EQ(AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH(), fs::path("/data/glintra/JsonData"));
    AssetBundleUtility::SetPersistentDataPath({});
    EXPECT_TRUE(AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH().empty());
}

TEST(AssetBundleNames, ManifestTextReadsBackWhatWasWritten) {
    using Contents = AssetBundleManifestUtility::Contents;
    // The first case holds 4294967295, the largest 32-bit checksum. The second has both lists
    // empty, and the third has several assets but no dependencies.
    for (const Contents& written : {Contents{4294967295u, {"a/shop/shop.json"}, {"stringtable", "x"}},
                                    Contents{0, {}, {}}, Contents{7, {"a/p/1.json", "a/p/2.json"}, {}}}) {
        std::string error;
        const std::optional<Contents> read =
            AssetBundleManifestUtility::Parse(AssetBundleManifestUtility::Write(written), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->crc, written.crc);
        EXPECT_EQ(read->assets, written.assets);
        EXPECT_EQ(read->dependencies, written.dependencies);
    }
}

// A garbled block of a working copy deciphers to bytes like these; none may pass for a manifest text.
TEST(AssetBundleNames, ManifestTextOfAnyOtherFormIsDamaged) {
    const std::string good = ManifestText({"a/config/config.json"});
    // Works on a copy of the good text and changes the first match. A `from` that is not in the
    // text makes `replace` throw std::out_of_range, so a mistyped case fails loudly instead of
    // testing the unchanged good text.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // The number cases sit right at the border: 4294967296 is one above the largest checksum the
    // round trip accepts, and 01 has the value of 1 but not its one allowed spelling. A text that
    // differs in form is refused even where its meaning would be clear.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no line break at the end", good.substr(0, good.size() - 1)},
        {"another version", replaced("Version: 0", "Version: 1")},
        {"CRC not a number", replaced("CRC: 1", "CRC: 1x")},
        {"CRC over 32 bits", replaced("CRC: 1", "CRC: 4294967296")},
        {"CRC with a leading zero", replaced("CRC: 1", "CRC: 01")},
        {"no CRC line", replaced("CRC: 1\n", "")},
        {"a space in a path", replaced("a/config", "a/con fig")},
        {"a control character in a path", replaced("a/config", std::string("a/con\x01fig"))},
        {"a stray line among the assets", replaced("Assets:\n", "Assets:\n# note\n")},
        {"windows line ends", replaced("Assets:\n", "Assets:\r\n")},
        {"no dependencies line", good.substr(0, good.find("Dependencies"))},
        {"a line after no dependencies", good + "- level\n"},
        {"an empty dependency list", replaced("Dependencies: []", "Dependencies:")},
        {"a bad dependency name", replaced("Dependencies: []", "Dependencies:\n- a/b")},
        {"binary garbage", std::string("\x8f\x01Assets:\n\n", 11)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetBundleManifestUtility::Parse(c.text, error)) << c.what;
        // A refusal has to give a reason. `error` is new in each round, so a message left from an
        // earlier case cannot satisfy this.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AssetBundleNames, AssetNamesAndFolders) {
    // The name is what lies between the last slash and the first dot after it, so config.v2.json
    // and config.json both give "config". Two such files therefore collide in the loader's map.
    EXPECT_EQ(AssetBundleManifestUtility::AssetName("assets/jsondata/picture1/1.json"), "1");
    EXPECT_EQ(AssetBundleManifestUtility::AssetName("a/b/config.v2.json"), "config");
    EXPECT_EQ(AssetBundleManifestUtility::AssetName("loose.json"), "loose");
    // The folder directly above the file is compared with the bundle name, letter case included.
    // assets/shop/sub/x.json fails because that folder is sub, and loose.json fails because it has
    // no folder, although its own name matches.
    EXPECT_TRUE(AssetBundleManifestUtility::IsInBundleFolder("assets/jsondata/shop/shop.json", "shop"));
    EXPECT_TRUE(AssetBundleManifestUtility::IsInBundleFolder("shop/x.json", "shop"));
    EXPECT_FALSE(AssetBundleManifestUtility::IsInBundleFolder("assets/shop/sub/x.json", "shop"));
    EXPECT_FALSE(AssetBundleManifestUtility::IsInBundleFolder("loose.json", "loose"));
    EXPECT_FALSE(AssetBundleManifestUtility::IsInBundleFolder("a/Shop/x.json", "shop"));
}

TEST(AssetBundleNames, LoadedAssetKinds) {
    for (const char* entry : {"a/b.json", "a/b.prefab", "a/b.ogg", "a/b.wav", "a/b.otf"}) {
        EXPECT_TRUE(AssetBundleManifestUtility::IsValid(entry)) << entry;
    }
    // The ending has to follow a dot: a/json is refused although it ends in the right letters.
    for (const char* entry : {"", "a/b.png", "a/b.txt", "a/json"}) {
        EXPECT_FALSE(AssetBundleManifestUtility::IsValid(entry)) << entry;
    }
}

// The engine is declared before the loader, so it is built first and destroyed last. The loader's
// environment is empty, so its map holds just what a test adds.
class AssetNameMap : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    std::shared_ptr<AssetBundleLoaderJsonData> loader =
        std::make_shared<AssetBundleLoaderJsonData>(ContentEnvironment{});
};

TEST_F(AssetNameMap, AssetsMapToTheBundleOfTheirFolder) {
    EXPECT_TRUE(
        loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/config/config.json"}), "config"));
    // Of these five entries one is mapped, level.json. The other four are passed over without
    // failing the call, so a manifest with stray entries is still accepted.
    EXPECT_TRUE(loader->AddAssetBundleDictionary(
        ManifestText({"assets/jsondata/level/level.json", "assets/jsondata/config/stray.json",
                      "assets/jsondata/level/art.png", "loose.json", "assets/jsondata/Level/upper.json"}),
        "level"));
    EXPECT_EQ(loader->GetAssetBundleName("config"), "config");
    EXPECT_EQ(loader->GetAssetBundleName("level"), "level");
    EXPECT_EQ(loader->GetAssetBundleName("stray"), "") << "in another bundle's folder";
    EXPECT_EQ(loader->GetAssetBundleName("art"), "") << "not a kind the game loads";
    EXPECT_EQ(loader->GetAssetBundleName("loose"), "") << "in no folder";
    EXPECT_EQ(loader->GetAssetBundleName("upper"), "") << "folders compare exactly";
    // One name from each manifest, config and level; the passed-over entries leave nothing behind
    // in the map.
    EXPECT_EQ(loader->GetMappedAssetCount(), 2u);
}

TEST_F(AssetNameMap, AnAssetNameMappedTwiceFailsTheMap) {
    GameLog log;
    EXPECT_TRUE(
        loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/picture1/1.json"}), "picture1"));
    // The file names differ, but 1.v2.json is cut at its first dot and gives the name 1 again. The
    // clash is refused across bundles, since a lookup by name could not tell the two apart.
    EXPECT_FALSE(
        loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/picture2/1.v2.json"}), "picture2"));
    EXPECT_TRUE(log.HasError("two assets are named 1, in the bundles picture1 and picture2"));
    // The same clash within a single manifest: config.json and config.old.json both give "config".
    EXPECT_FALSE(loader->AddAssetBundleDictionary(
        ManifestText({"assets/jsondata/config/config.json", "assets/jsondata/config/config.old.json"}),
        "config"))
        << "two config texts in one bundle";
    // The version, checksum and dependencies lines are absent, so the text is refused as damaged
    // before any of its assets are looked at.
    EXPECT_FALSE(loader->AddAssetBundleDictionary("Assets:\n- assets/jsondata/level/level.json\n", "level"));
    EXPECT_TRUE(log.HasError("the manifest text of level is damaged"));
}

TEST_F(AssetNameMap, UnmappedNamesYieldNothing) {
    GameLog log;
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("nothing", true));
    EXPECT_TRUE(log.Errors().empty()) << "the synchronous form is silent";

    int failures = 0;
    // An unmapped name reports through the failure callback; the completion must not run, hence
    // the FAIL in it.
    loader->GetAssetFromAssetBundleAsync(
        "nothing", false, [](eng::TextAssetPtr) { FAIL(); }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    // An empty name is treated differently from an unknown one: neither callback runs, the count
    // stays at 1, and the log entry is the sole sign.
    loader->GetAssetFromAssetBundleAsync(
        "", false, [](eng::TextAssetPtr) { FAIL(); }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.HasError("an asset name map key cannot be empty"));

    // Here the name is mapped but its bundle was never loaded, which is a case of its own: the
    // lookup gets as far as the bundle record, finds none and logs that, even in the synchronous
    // form.
    EXPECT_TRUE(loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/gone/gone.json"}), "gone"));
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("gone", true));
    EXPECT_TRUE(log.HasError("AssetBundleData is null [ assetBundleName = gone"));
    // Starts out non-null, so the check below can tell a completion that delivered null from one
    // that was not called at all.
    eng::TextAssetPtr delivered = std::make_shared<eng::TextAsset>("x", "y");
    loader->GetAssetFromAssetBundleAsync("gone", false, [&](eng::TextAssetPtr asset) { delivered = asset; });
    EXPECT_FALSE(delivered) << "the completion hears of the missing record";
    // Nothing was loaded under this name, so there is nothing to unload and the call says so.
    EXPECT_FALSE(loader->UnloadAsset("gone"));
}

} // namespace
} // namespace content_test

namespace content_test {
namespace {

TEST(ContentEnvironmentTest, ComesFromTheSettingsAndThePlatformFolders) {
    eng::testing::TestEngine test;
    eng::PlatformPaths paths;
    ASSERT_TRUE(paths.SetPersistentDataPath(test.TempDir() / "data"));
    ASSERT_TRUE(paths.SetPackagePath(test.TempDir() / "package"));
    GameSettings settings;
    // Given without a closing slash, to show that one is added; server addresses are built by
    // appending to this base.
    settings.Set("content.serverUrl", "https://cdn.example/glintra");
    settings.Set("content.cipherPassword", "abcd1234");
    settings.Set("net.connectTimeoutSeconds", 3);
    settings.Set("net.requestTimeoutSeconds", 20);
    // The preferences getter is passed as null, so building the environment must not call it.
    const ContentEnvironment environment = ContentEnvironment::FromSettings(settings, paths, nullptr);
    EXPECT_EQ(environment.persistentDataPath, test.TempDir() / "data");
    EXPECT_EQ(environment.streamingAssetsPath, test.TempDir() / "package/StreamingAssets");
    EXPECT_EQ(environment.strServerBaseUrl, "https://cdn.example/glintra/") << "the base ends with a slash";
    EXPECT_EQ(environment.strCipherPassword, "abcd1234");
    EXPECT_EQ(environment.requestOptions.connectTimeout, std::chrono::seconds(3));
    EXPECT_EQ(environment.requestOptions.timeout, std::chrono::seconds(20));

    // Sets the server address and nothing else, so the remaining values checked below have to come
    // from the built-in defaults, among them timeouts of 10 and 60 seconds.
    GameSettings sparse;
    sparse.Set("content.serverUrl", "https://cdn.example/");
    const ContentEnvironment defaults = ContentEnvironment::FromSettings(sparse, paths, nullptr);
    EXPECT_EQ(defaults.strCipherPassword, "wqyd73#%");
    EXPECT_EQ(defaults.requestOptions.connectTimeout, std::chrono::seconds(10));
    EXPECT_EQ(defaults.requestOptions.timeout, std::chrono::seconds(60));
}

} // namespace
} // namespace content_test
