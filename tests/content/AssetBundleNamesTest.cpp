#include "ContentWorld.h"

#include "content/AssetBundleManifestUtility.h"
#include "content/AssetBundleUtility.h"
#include "engine/platform/PlatformPaths.h"
#include "frame/GameSettings.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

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
    AssetBundleUtility::SetPersistentDataPath("/data/glintra");
    EXPECT_EQ(AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH(), fs::path("/data/glintra/JsonData"));
    AssetBundleUtility::SetPersistentDataPath({});
    EXPECT_TRUE(AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH().empty());
}

TEST(AssetBundleNames, MinimalAssetList) {
    const struct {
        const char* what;
        std::string text;
        std::string minimal;
    } cases[] = {
        {"two assets", ManifestText({"a/config/config.json", "a/config/x.json"}),
         "?a/config/config.json?a/config/x.json"},
        {"no dependencies line", "Assets:\n- a/b.json\n", ""},
        {"no assets line", "- a/b.json\nDependencies: []\n", ""},
        {"spaces removed", ManifestText({"a/my level/1 .json"}), "?a/mylevel/1.json"},
        {"windows line ends", "Assets:\r\n- a/b.json\r\nDependencies:\r\n- c\r\n", "?a/b.json"},
        {"empty list", "Assets:\nDependencies: []\n", ""},
        {"later dependencies only", "Assets: none\nAssets:\n- x/y.json\nDependencies:\n", "?x/y.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetBundleManifestUtility::GetMinimal(c.text), c.minimal) << c.what;
    }
}

TEST(AssetBundleNames, LoadedAssetKinds) {
    for (const char* entry : {"a/b.json", "a/b.prefab", "a/b.ogg", "a/b.wav", "a/b.otf"}) {
        EXPECT_TRUE(AssetBundleManifestUtility::IsValid(entry)) << entry;
    }
    for (const char* entry : {"", "a/b.png", "a/b.txt", "a/json"}) {
        EXPECT_FALSE(AssetBundleManifestUtility::IsValid(entry)) << entry;
    }
}

class AssetNameMap : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    std::shared_ptr<AssetBundleLoaderJsonData> loader =
        std::make_shared<AssetBundleLoaderJsonData>(ContentEnvironment{});
};

TEST_F(AssetNameMap, AssetsMapToTheBundleOfTheirFolder) {
    loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/config/config.json"}), "config");
    loader->AddAssetBundleDictionary(
        ManifestText({"assets/jsondata/level/level.json", "assets/jsondata/config/stray.json",
                      "assets/jsondata/level/art.png", "loose.json", "assets/jsondata/Level/upper.json"}),
        "level");
    EXPECT_EQ(loader->GetAssetBundleName("config"), "config");
    EXPECT_EQ(loader->GetAssetBundleName("level"), "level");
    EXPECT_EQ(loader->GetAssetBundleName("stray"), "") << "in another bundle's folder";
    EXPECT_EQ(loader->GetAssetBundleName("art"), "") << "not a kind the game loads";
    EXPECT_EQ(loader->GetAssetBundleName("loose"), "") << "in no folder";
    EXPECT_EQ(loader->GetAssetBundleName("upper"), "") << "folders compare exactly";
    EXPECT_EQ(loader->GetMappedAssetCount(), 2u);
}

TEST_F(AssetNameMap, NameUpToTheFirstDotAndTheFirstMappingWins) {
    GameLog log;
    loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/picture1/1.json"}), "picture1");
    loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/picture2/1.v2.json"}), "picture2");
    EXPECT_EQ(loader->GetAssetBundleName("1"), "picture1");
    EXPECT_TRUE(
        log.HasError("two bundles hold the same asset name [ AssetName: 1, AssetBundleName: picture2"));
}

TEST_F(AssetNameMap, UnmappedNamesYieldNothing) {
    GameLog log;
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("nothing", true));
    EXPECT_TRUE(log.Errors().empty()) << "the synchronous form is silent";

    int failures = 0;
    loader->GetAssetFromAssetBundleAsync(
        "nothing", false, [](eng::TextAssetPtr) { FAIL(); }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    loader->GetAssetFromAssetBundleAsync(
        "", false, [](eng::TextAssetPtr) { FAIL(); }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.HasError("an asset name map key cannot be empty"));

    loader->AddAssetBundleDictionary(ManifestText({"assets/jsondata/gone/gone.json"}), "gone");
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("gone", true));
    EXPECT_TRUE(log.HasError("AssetBundleData is null [ assetBundleName = gone"));
    eng::TextAssetPtr delivered = std::make_shared<eng::TextAsset>("x", "y");
    loader->GetAssetFromAssetBundleAsync("gone", false, [&](eng::TextAssetPtr asset) { delivered = asset; });
    EXPECT_FALSE(delivered) << "the completion hears of the missing record";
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
    settings.Set("content.serverUrl", "https://cdn.example/glintra");
    settings.Set("content.cipherPassword", "abcd1234");
    settings.Set("net.connectTimeoutSeconds", 3);
    settings.Set("net.requestTimeoutSeconds", 20);
    const ContentEnvironment environment = ContentEnvironment::FromSettings(settings, paths, nullptr);
    EXPECT_EQ(environment.persistentDataPath, test.TempDir() / "data");
    EXPECT_EQ(environment.streamingAssetsPath, test.TempDir() / "package/StreamingAssets");
    EXPECT_EQ(environment.strServerBaseUrl, "https://cdn.example/glintra/") << "the base ends with a slash";
    EXPECT_EQ(environment.strCipherPassword, "abcd1234");
    EXPECT_EQ(environment.requestOptions.connectTimeout, std::chrono::seconds(3));
    EXPECT_EQ(environment.requestOptions.timeout, std::chrono::seconds(20));

    GameSettings sparse;
    sparse.Set("content.serverUrl", "https://cdn.example/");
    const ContentEnvironment defaults = ContentEnvironment::FromSettings(sparse, paths, nullptr);
    EXPECT_EQ(defaults.strCipherPassword, "wqyd73#%");
    EXPECT_EQ(defaults.requestOptions.connectTimeout, std::chrono::seconds(10));
    EXPECT_EQ(defaults.requestOptions.timeout, std::chrono::seconds(60));
}

} // namespace
} // namespace content_test
