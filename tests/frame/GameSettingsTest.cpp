/*
 * Writes small JSON settings files into temporary folders and checks how they combine, what
 * happens to bad ones, and what may appear in the log. The fixture prepares a package file with
 * defaults; a test then adds or damages files, calls Load with the package folder and an ordered
 * list of further folders, and reads keys back. The package file decides whether Load succeeds,
 * while a bad file in a later folder is skipped. The last test loads the package folder the game
 * ships with instead.
 */
#include "frame/GameSettings.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Settings : public ::testing::Test {
protected:
    // Only the package folder gets a file, so a test that writes nothing itself loads the defaults
    // alone. Each stream is a temporary that closes at the end of its statement, so the text is on
    // disk before Load reads it.
    void SetUp() override {
        std::filesystem::create_directories(package);
        std::filesystem::create_directories(user);
        std::ofstream(package / "settings.json")
            << R"({"content.serverUrl": "https://a/", "content.cipherPassword": "pw", "ads.rewardUnitIds": ["r1"]})";
    }
    // Has to be declared before the two paths, because members are initialised in order of
    // declaration and both paths call TempDir on it.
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
    // Neither file has this key, so the fallback passed as the second argument comes back.
    EXPECT_EQ(settings.GetInt("net.connectTimeoutSeconds", 10), 10);
}

TEST_F(Settings, EachLaterFolderOverridesTheKeysItHas) {
    const std::filesystem::path config = test.TempDir() / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "settings.json")
        << R"({"content.serverUrl": "http://config/", "net.connectTimeoutSeconds": 3})";
    std::ofstream(user / "settings.json") << R"({"content.serverUrl": "http://data/"})";
    // The list also holds a folder that does not exist and an empty path, and neither makes Load
    // fail. The address is in all three files, so the last folder wins; the timeout is only in the
    // config folder, so its 3 survives the user file.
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
    // A missing package file fails the load and also drops the values of the load before it, so
    // the address is empty afterwards.
    EXPECT_FALSE(settings.Load(test.TempDir() / "nowhere", {user}));
    EXPECT_TRUE(settings.GetString("content.serverUrl").empty());
}

TEST_F(Settings, SecretsNeverReachTheLog) {
    ASSERT_TRUE(settings.Load(package, {user}));
    const std::string described = settings.Describe();
    // Searches the whole description, so neither a value nor a key name may contain these two
    // letters. The key itself stays listed, with a placeholder for its value.
    EXPECT_EQ(described.find("pw"), std::string::npos);
    EXPECT_NE(described.find("content.cipherPassword=(hidden)"), std::string::npos);
    EXPECT_NE(described.find("https://a/"), std::string::npos);
}

// True when a line of the game's log since the run began contains the text.
bool Logged(const std::string& text) {
    for (const std::string& line : Debug::logList()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(Settings, AMalformedFileNamesLineAndColumnButNeverItsContent) {
    Debug::StartRun({});
    std::vector<std::string> crashLines;
    // The sink refers to a local vector, so it is removed again below, before that vector goes out
    // of scope.
    Debug::SetCrashReportSink([&](const std::string& line) { crashLines.push_back(line); });
    // The password's closing quote is missing: the parser stops inside it.
    const std::string text = "{\n"
                             "    \"content.serverUrl\": \"https://x/\",\n"
                             "    \"content.cipherPassword\": \"s3cretPw\n"
                             "}\n";
    // The order matters. With only the user file damaged, the package defaults still load and the
    // result is true; in the second round both files are damaged and the result is false.
    for (const std::filesystem::path& folder : {user, package}) {
        SCOPED_TRACE(folder.string());
        std::ofstream(folder / "settings.json") << text;
        EXPECT_EQ(settings.Load(package, {user}), folder != package);
        // On the third line the key ends at column 28, the opening quote is column 31 and the
        // eight characters of the value fill columns 32 to 39. Column 40 is the line break inside
        // the string.
        EXPECT_TRUE(Logged("line 3, column 40"));
    }
    Debug::SetCrashReportSink({});
    for (const std::string& line : Debug::logList()) {
        EXPECT_EQ(line.find("s3cretPw"), std::string::npos) << line;
    }
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(crashLines.empty());
    for (const std::string& line : crashLines) {
        EXPECT_EQ(line.find("s3cretPw"), std::string::npos) << line;
    }
}

TEST_F(Settings, DeepOrOversizedOrIrregularFilesAreIgnored) {
    Debug::StartRun({});
    const std::filesystem::path file = user / "settings.json";
    // A hundred thousand levels (200 kB) overflowed the stack when the value was copied in.
    std::ofstream(file) << "{\"a\": " << std::string(100'000, '[') << std::string(100'000, ']') << "}";
    EXPECT_TRUE(settings.Load(package, {user}));
    EXPECT_TRUE(Logged("nested deeper than"));
    EXPECT_FALSE(settings.Has("a"));

    // This value is flat, so its length alone has to cause the rejection, not its depth.
    std::ofstream(file, std::ios::trunc) << "{\"a\": \"" << std::string(300'000, 'x') << "\"}";
    EXPECT_TRUE(settings.Load(package, {user}));
    EXPECT_TRUE(Logged("larger than"));
    EXPECT_FALSE(settings.Has("a"));

    std::filesystem::remove(file);
    // Puts a folder where the file is expected. It has a child, so it takes remove_all to clear it
    // away afterwards.
    std::filesystem::create_directories(file / "inside");
    EXPECT_TRUE(settings.Load(package, {user}));
    EXPECT_EQ(settings.GetString("content.serverUrl"), "https://a/");

    std::filesystem::remove_all(file);
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open here could hang forever.
    ASSERT_TRUE(test_support::MakeFifo(file));
    EXPECT_TRUE(test_support::ReturnsWithoutAWriter(file, [&] {
        EXPECT_TRUE(settings.Load(package, {user}));
    })) << "a FIFO in place of the settings blocks the start";
    EXPECT_EQ(settings.GetString("content.serverUrl"), "https://a/");
}

TEST(ShippedSettings, PackageFileHoldsEveryKeyTheGameReads) {
    GameSettings shipped;
    // No further folders are given, so every value read below comes from the package file.
    ASSERT_TRUE(shipped.Load(GLINTRA_PACKAGE_DIR, {}));
    for (const char* key : {"app.packageId", "ads.appId", "attribution.developerKey", "content.serverUrl",
                            "content.cipherPassword", "app.moreGamesUrl", "app.socialPageUrl"}) {
        EXPECT_TRUE(shipped.Has(key)) << key;
    }
    // These two are compared exactly, while the keys above only have to be present. Changing
    // either value in the package file means changing it here too.
    EXPECT_EQ(shipped.GetString("content.cipherPassword"), "wqyd73#%");
    EXPECT_EQ(shipped.GetString("attribution.developerKey"), "Hq7TbWm2PxRn4KdLs9VcZe");
}

} // namespace
