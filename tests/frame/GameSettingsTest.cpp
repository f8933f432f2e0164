#include "frame/GameSettings.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(package);
        std::filesystem::create_directories(user);
        std::ofstream(package / "settings.json")
            << R"({"content.serverUrl": "https://a/", "content.cipherPassword": "pw", "ads.rewardUnitIds": ["r1"]})";
    }
    eng::testing::TestEngine test;
    std::filesystem::path package = test.TempDir() / "package";
    std::filesystem::path user = test.TempDir() / "user";
    GameSettings settings;
};

TEST_F(Settings, UserFileOverridesPackageDefaults) {
    std::ofstream(user / "settings.json") << R"({"content.serverUrl": "http://127.0.0.1:9/"})";
    ASSERT_TRUE(settings.Load(package, {user}));
    EXPECT_EQ(settings.GetString("content.serverUrl"), "http://127.0.0.1:9/");
    EXPECT_EQ(settings.GetString("content.cipherPassword"), "pw");
    EXPECT_EQ(settings.GetStringList("ads.rewardUnitIds"), std::vector<std::string>{"r1"});
    EXPECT_EQ(settings.GetInt("net.connectTimeoutSeconds", 10), 10);
}

TEST_F(Settings, EachLaterFolderOverridesTheKeysItHas) {
    const std::filesystem::path config = test.TempDir() / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "settings.json")
        << R"({"content.serverUrl": "http://config/", "net.connectTimeoutSeconds": 3})";
    std::ofstream(user / "settings.json") << R"({"content.serverUrl": "http://data/"})";
    ASSERT_TRUE(settings.Load(package, {config, test.TempDir() / "no-such-folder", {}, user}));
    EXPECT_EQ(settings.GetString("content.serverUrl"), "http://data/");
    EXPECT_EQ(settings.GetInt("net.connectTimeoutSeconds", 10), 3);
    EXPECT_EQ(settings.GetString("content.cipherPassword"), "pw");

    // The order of the folders decides, not which file is which.
    ASSERT_TRUE(settings.Load(package, {user, config}));
    EXPECT_EQ(settings.GetString("content.serverUrl"), "http://config/");
}

TEST_F(Settings, BrokenUserFileIsIgnoredAndMissingPackageFails) {
    std::ofstream(user / "settings.json") << "{oops";
    EXPECT_TRUE(settings.Load(package, {user}));
    EXPECT_EQ(settings.GetString("content.serverUrl"), "https://a/");
    EXPECT_FALSE(settings.Load(test.TempDir() / "nowhere", {user}));
    EXPECT_TRUE(settings.GetString("content.serverUrl").empty());
}

TEST_F(Settings, SecretsNeverReachTheLog) {
    ASSERT_TRUE(settings.Load(package, {user}));
    const std::string described = settings.Describe();
    EXPECT_EQ(described.find("pw"), std::string::npos);
    EXPECT_NE(described.find("content.cipherPassword=(hidden)"), std::string::npos);
    EXPECT_NE(described.find("https://a/"), std::string::npos);
}

TEST(ShippedSettings, PackageFileHoldsEveryKeyTheGameReads) {
    GameSettings shipped;
    ASSERT_TRUE(shipped.Load(GLINTRA_PACKAGE_DIR, {}));
    for (const char* key : {"app.packageId", "ads.appId", "attribution.developerKey", "content.serverUrl",
                            "content.cipherPassword", "app.moreGamesUrl", "app.socialPageUrl"}) {
        EXPECT_TRUE(shipped.Has(key)) << key;
    }
    EXPECT_EQ(shipped.GetString("content.cipherPassword"), "wqyd73#%");
    EXPECT_EQ(shipped.GetString("attribution.developerKey"), "Hq7TbWm2PxRn4KdLs9VcZe");
}

} // namespace
