/*
 * Checks how JSON assets travel from a content bundle through JsonManager into plain structs and
 * Config singletons. The manager reads through two installed callbacks, one that loads a text
 * asset by name and one that releases it. The fixture's callbacks record their calls, so tests can
 * check what was asked for, whether dependencies were requested and what was given back. The
 * source has to be installed before the first load and removed before the fixture goes away.
 */
#include "data/DataFixture.h"

#include "data/Config.h"
#include "data/JsonManager.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/ZipTool.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace data_test {
namespace {

struct LevelColors {
    int level = 0;
    std::vector<std::string> colors;
};
// Found by the JSON library through argument-dependent lookup. Both at() on an absent key and
// get_to() on a wrong type throw, which is how 9.json, with "nine" as its level, fails although
// its syntax is valid.
void from_json(const nlohmann::json& json, LevelColors& colors) {
    json.at("level").get_to(colors.level);
    json.at("colors").get_to(colors.colors);
}

struct Tuning : Config<Tuning> {
    int speed = 1;
    std::string title = "untitled";
    int clears = 0;
    void ParseJson(const std::string& strConfig_) override {
        const nlohmann::json json = nlohmann::json::parse(strConfig_);
        // An absent key falls back to the field's present value, so what Clear() left in the field
        // decides the result.
        speed = json.value("speed", speed);
        title = json.value("title", title);
    }
    // Resets speed but leaves title alone, so a test can tell a cleared field from one that was
    // merely not parsed.
    void Clear() override {
        ++clears;
        speed = 1;
    }
};

// A real data bundle made with the zip tool, served to the JSON manager the way the content side does.
class JsonFromBundle : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        if (!eng::test::HasZipTool()) {
            // The skip leaves before a source is installed, yet TearDown() still runs, so it must
            // work without one.
            GTEST_SKIP() << "the zip tool is not installed";
        }
        const std::filesystem::path folder = test.TempDir() / "bundle";
        // Three level assets cover the outcomes of parsing: 7 is valid, 8 breaks off inside its
        // array, and 9 has a wrong type.
        WriteAsset(folder, "assets/jsondata/level/7.json",
                   R"({"level": 7, "colors": ["#FF0000", "#00FF00"]})");
        WriteAsset(folder, "assets/jsondata/level/8.json", R"({"level": 8, "colors": ["#FF0000",)");
        WriteAsset(folder, "assets/jsondata/level/9.json", R"({"level": "nine", "colors": []})");
        WriteAsset(folder, "assets/jsondata/config/tuning.json", R"({"speed": 3})");
        ASSERT_TRUE(eng::test::Zip(folder, test.TempDir() / "jsondata", {"assets"}));
        bundle = eng::ContentBundle::LoadFromFile(test.TempDir() / "jsondata");
        ASSERT_TRUE(bundle);
        JsonManager::Instance()->SetTextAssetSource(
            [this](const std::string& name, bool withDependencies) -> eng::TextAssetPtr {
                // The suffix puts the dependency flag into the recorded name, so one string
                // comparison checks both.
                asked.push_back(name + (withDependencies ? " +deps" : ""));
                // A null result stands for an asset the bundle does not have, and the manager
                // reports it as null.
                return bundle->Contains(name) ? bundle->LoadText(name) : nullptr;
            },
            [this](const std::string& name) { released.push_back(name); });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they are removed while it still exists;
        // otherwise the manager would keep calls into a destroyed object.
        JsonManager::Instance()->SetTextAssetSource({}, {});
        DataFixture::TearDown();
    }
    static void WriteAsset(const std::filesystem::path& folder, const std::string& path,
                           const std::string& text) {
        std::filesystem::create_directories((folder / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the zip tool reads it.
        std::ofstream(folder / path) << text;
    }

    std::unique_ptr<eng::ContentBundle> bundle;
    std::vector<std::string> asked;
    std::vector<std::string> released;
};

TEST_F(JsonFromBundle, LoadsTheAssetIntoTheTypeAndReleasesIt) {
    const std::optional<LevelColors> colors = JsonManager::Instance()->Load<LevelColors>("7");
    ASSERT_TRUE(colors);
    EXPECT_EQ(colors->level, 7);
    EXPECT_EQ(colors->colors, (std::vector<std::string>{"#FF0000", "#00FF00"}));
    EXPECT_EQ(asked, std::vector<std::string>{"7"}) << "without dependencies";
    EXPECT_EQ(released, std::vector<std::string>{"7"});
}

// An asset that loaded is released even when parsing fails; a missing one was never held, so
// nothing is released.
TEST_F(JsonFromBundle, FailuresAreLoggedWithTheirTextsAndParsedAssetsAreReleased) {
    const struct {
        const char* asset;
        const char* log;
        bool released;
    } cases[] = {
        {"missing", "missing json is null", false},
        {"8", "8.json  Parse error[https://jsonlint.com/]", true},
        {"9", "9.json  Parse error[https://jsonlint.com/]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        // Emptied for each case, since the size check counts one case's releases.
        released.clear();
        EXPECT_FALSE(JsonManager::Instance()->Load<LevelColors>(c.asset));
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(released.size(), c.released ? 1u : 0u);
    }
}

TEST_F(JsonFromBundle, ConfigClearsThenParsesTheAssetWithItsDependencies) {
    Tuning* tuning = Tuning::Instance();
    tuning->title = "kept";
    tuning->Load("tuning");
    EXPECT_EQ(tuning->clears, 1);
    EXPECT_EQ(tuning->speed, 3);
    EXPECT_EQ(tuning->title, "kept") << "a field the text does not name stays";
    EXPECT_EQ(asked.back(), "tuning +deps");

    // Clearing comes before the lookup: the missing asset still takes speed from 3 back to 1, and
    // no parse follows.
    tuning->Load("absent");
    EXPECT_EQ(tuning->clears, 2);
    EXPECT_EQ(tuning->speed, 1);
    EXPECT_TRUE(Logged("absent is null"));
}

using JsonWithoutSource = DataFixture;

// Uses the bare data fixture, which installs no source. Two messages follow, one for the absent
// source and one for the null text that results.
TEST_F(JsonWithoutSource, ReadingBeforeTheContentSideInstallsItsSourceIsLogged) {
    EXPECT_FALSE(JsonManager::Instance()->HasTextAssetSource());
    EXPECT_FALSE(JsonManager::Instance()->Load<LevelColors>("7"));
    EXPECT_TRUE(Logged("no text-asset source is installed to read 7"));
    EXPECT_TRUE(Logged("7 json is null"));
}

} // namespace
} // namespace data_test
