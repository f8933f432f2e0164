/*
 * Runs the content tool in-process on a temporary folder and reads its output back with the
 * engine's own bundle, manifest and decipher code, so the two sides are held to one format. The
 * fixture lays down good tables and three pictures; tests build a bundle set from them and then
 * compare, publish, encipher or inspect that set. Failure cases damage one input, start a log
 * capture, run the command, check status and message, and repair the input before the next case.
 * The steps depend on that order, because the cases of a test share one folder.
 */
#include "tools/content/ContentTool.h"
#include "tools/content/PixelMap.h"

#include "TempFolder.h"

#include "content/AssetBundleLoaderBase.h"
#include "content/LevelColorData.h"
#include "data/tables/BadTableCases.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/core/Log.h"
#include "frame/GameConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using tools::ContentTool;

namespace {

namespace fs = std::filesystem;

// One row of two cells: '.' on the left is clear and 'K' on the right is opaque black. Tests below
// count on width 2 and height 1.
constexpr const char* kDot = "# Dot\nK #000000\n.K\n";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty text, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default stream iterator, which stands for the end of the input.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the tool; its exit status, with what it printed in `printed`.
int Tool(const std::vector<std::string>& args, std::string* printed = nullptr) {
    std::ostringstream out;
    const int status = ContentTool().Run(args, out);
    // Replaced, not appended to, and set after a failing command too, so a string used for several
    // calls holds just the last output.
    if (printed) {
        *printed = out.str();
    }
    return status;
}

// GoogleTest makes a new fixture object for each test, so sets, copies and damaged tables do not
// carry over from one test to the next.
class BundleTool : public ::testing::Test {
protected:
    // The picture numbers sit on both sides of a bundle border: 1 and 10 land in picture1, while
    // 11 is the first of picture2. Changing them changes the bundle names and asset lists expected
    // below.
    void SetUp() override {
        for (const auto& [name, text] : table_test::GoodTexts()) {
            PutTable(name, text);
        }
        for (const char* name : {"001-dot.txt", "010-dot.txt", "011-dot.txt"}) {
            Put(std::string("assets/pictures/") + name, kDot);
        }
    }
    // Takes the text as it is, valid or not: tests damage a table with it and call it again with
    // the good text to repair it.
    void PutTable(const std::string& name, const std::string& text) const {
        Put("assets/tables/" + name + ".json", text);
    }
    // Writes a file of the folder, making its folders; its path.
    std::string Put(const std::string& name, const std::string& text) const {
        // The parents come first because opening a file for writing does not create them. Folders
        // that already exist are no error here.
        fs::create_directories(fs::path(folder.Path(name)).parent_path());
        return folder.Write(name, text);
    }
    // Both paths are taken inside the fixture's folder. The result is the tool's exit status, 0 on
    // success, and must not be dropped, or a test would go on with a set that was not built.
    [[nodiscard]] int Build(const std::string& out) const {
        return Tool({"build", "--assets", folder.Path("assets"), "--out", folder.Path(out)});
    }
    // Maps each file name of one flat folder to its whole content, so two sets compare with a
    // single ==. Directory order is unspecified, but the map sorts by name. A missing folder
    // throws and so fails the test.
    [[nodiscard]] static std::map<std::string, std::string> Files(const fs::path& set) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(set)) {
            files[entry.path().filename().string()] = Read(entry.path());
        }
        return files;
    }

    TempFolder folder;
};

// Byte equality of sets built into two different folders means that neither the time of the build
// nor the output path may leak into a bundle or a manifest text.
TEST_F(BundleTool, BuildTwiceGivesTheSameBytes) {
    ASSERT_EQ(Build("one"), 0);
    ASSERT_EQ(Build("two"), 0);
    const auto one = Files(folder.Path("one"));
    EXPECT_EQ(one, Files(folder.Path("two")));
    // The trailing slash must lead to the same folder as "one". Since `one` was read before this
    // build, the next line compares the rebuilt set with the first one.
    ASSERT_EQ(Build("one/"), 0) << "a rebuild replaces the earlier set";
    EXPECT_EQ(Files(folder.Path("one")), one);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : one) {
        names.push_back(name);
    }
    // Seven bundles with a manifest text each, plus the set list, make 15 files; the list has no
    // text of its own. The order is the map's byte order, where the capital in "Android" sorts
    // before the lower-case names.
    EXPECT_EQ(names, (std::vector<std::string>{"Android", "config", "config.manifest", "level",
                                               "level.manifest", "picture1", "picture1.manifest", "picture2",
                                               "picture2.manifest", "shop", "shop.manifest", "skin",
                                               "skin.manifest", "stringtable", "stringtable.manifest"}));
}

// Checks the set from three sides: the list that names the bundles and their dependencies, the
// readable manifest text beside each bundle, and the assets inside the bundles.
TEST_F(BundleTool, BuildWritesBundlesTheirManifestTextsAndTheSetList) {
    ASSERT_EQ(Build("set"), 0);
    const fs::path set = folder.Path("set");
    const auto list = eng::BundleManifest::FromBundle(*eng::ContentBundle::LoadFromFile(set / "Android"));
    ASSERT_TRUE(list);
    // The list keeps its own order, tables first and then pictures, so it differs from the sorted
    // file names, where picture1 would come before shop.
    EXPECT_EQ(list->AllBundles(), (std::vector<std::string>{"config", "level", "shop", "skin", "stringtable",
                                                            "picture1", "picture2"}));
    EXPECT_EQ(list->GetDirectDependencies("shop"), std::vector<std::string>{"stringtable"});
    EXPECT_EQ(list->GetDirectDependencies("picture2"), std::vector<std::string>{"level"});
    EXPECT_TRUE(list->GetDirectDependencies("config").empty());

    const std::string shop = Read(set / "shop");
    // The checksum covers the whole bundle file as it lies on disk and is written in decimal, so
    // the test has to compute it from the bytes just built.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(shop.data()), static_cast<uInt>(shop.size()));
    EXPECT_EQ(Read(set / "shop.manifest"), "ManifestFileVersion: 0\nCRC: " + std::to_string(crc) +
                                               "\nAssets:\n- assets/jsondata/shop/shop.json\nDependencies:\n"
                                               "- stringtable\n");
    // Cuts off everything before "Assets:" so that the checksum need not be known. An empty
    // dependency list is written as [] on the same line, unlike the dashed lines of shop. Were
    // "Assets:" absent, substr would throw.
    EXPECT_EQ(Read(set / "config.manifest").substr(Read(set / "config.manifest").find("Assets:")),
              "Assets:\n- assets/jsondata/config/config.json\nDependencies: []\n");

    // The asset name comes from the level number, not the file name: 001-dot.txt becomes 1.json
    // and 010-dot.txt becomes 10.json.
    const auto pictures = eng::ContentBundle::LoadFromFile(set / "picture1");
    EXPECT_EQ(pictures->AssetNames(), (std::vector<std::string>{"assets/jsondata/picture1/1.json",
                                                                "assets/jsondata/picture1/10.json"}));
    const auto dot = tools::PixelMap::Parse(kDot, "dot");
    std::string error;
    // The short name "10" is enough to find the asset, without its folder or extension. The text
    // then goes through the game's own parser, and its colours must equal the cells of the source
    // map.
    const auto colors = LevelColorData::Parse(pictures->LoadText("10")->Text(), error);
    ASSERT_TRUE(colors) << error;
    EXPECT_EQ(colors->width, 2);
    EXPECT_EQ(colors->height, 1);
    EXPECT_EQ(colors->colors, dot->Cells());
    // Tables are packed as they were written, with no reformatting of the JSON.
    EXPECT_EQ(eng::ContentBundle::LoadFromFile(set / "config")->LoadText("config")->Text(),
              Read(folder.Path("assets/tables/config.json")));
}

// A failed build over an existing set has to report the input at fault and leave each file of that
// set as it was.
TEST_F(BundleTool, BuildFailuresNameTheFileAndKeepTheEarlierSet) {
    ASSERT_EQ(Build("set"), 0);
    const auto earlier = Files(folder.Path("set"));
    // The two functions are a pair: `mend` must fully undo `breakIt`, since the next case starts
    // from the same folder and would otherwise fail for the wrong reason.
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mend;
        std::string logged;
    } cases[] = {
        {"table not JSON", [&] { PutTable("shop", "{\"listshopRow\": ["); },
         [&] { PutTable("shop", table_test::GoodTexts().at("shop")); },
         folder.Path("assets/tables/shop.json") + ": shop: not JSON"},
        {"a table the game does not read", [&] { Put("assets/tables/my table.json", "{}"); },
         [&] { fs::remove(folder.Path("assets/tables/my table.json")); },
         "the game reads no table 'my table'"},
        {"a table missing", [&] { fs::remove(folder.Path("assets/tables/stringtable.json")); },
         [&] { PutTable("stringtable", table_test::GoodTexts().at("stringtable")); },
         folder.Path("assets/tables/stringtable.json") + ": stringtable: the text is missing"},
        {"broken picture", [&] { Put("assets/pictures/002-bad.txt", "K #000000\nKK\nK\n"); },
         [&] { fs::remove(folder.Path("assets/pictures/002-bad.txt")); },
         folder.Path("assets/pictures/002-bad.txt") + ":3: ragged rows"},
        {"no tables", [&] { fs::rename(folder.Path("assets/tables"), folder.Path("tables-aside")); },
         [&] { fs::rename(folder.Path("tables-aside"), folder.Path("assets/tables")); },
         "cannot read the folder"},
    };
    for (const auto& c : cases) {
        c.breakIt();
        // A fresh capture for each case, made before the build, so a message of an earlier case
        // cannot satisfy this one.
        eng::LogCapture log;
        EXPECT_NE(Build("set"), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        // Compares names and contents, so a file removed, added or half written by the failed
        // build would show up.
        EXPECT_EQ(Files(folder.Path("set")), earlier) << c.what;
        c.mend();
    }
    // A folder that holds something other than an earlier set is not overwritten, even though the
    // inputs are good again by now. The file in it must survive unchanged.
    Put("not-a-set/notes.txt", "mine");
    eng::LogCapture log;
    EXPECT_NE(Build("not-a-set"), 0);
    EXPECT_TRUE(log.Contains("refusing to replace it"));
    EXPECT_EQ(Read(folder.Path("not-a-set/notes.txt")), "mine");
}

// The game's own checks: whatever would stop its boot never ships.
TEST_F(BundleTool, BuildRefusesEveryTableTheGameRefuses) {
    std::vector<table_test::BadTable> cases = table_test::LoadButWrong();
    // No text stands for a table that is absent altogether, a case added to the shared list of
    // texts that are present but wrong.
    cases.push_back({"SkinMissing", "skin", std::nullopt, "skin: the text is missing"});
    for (const table_test::BadTable& c : cases) {
        if (c.text) {
            PutTable(c.table, *c.text);
        } else {
            fs::remove(folder.Path(std::string("assets/tables/") + c.table + ".json"));
        }
        eng::LogCapture log;
        EXPECT_NE(Build("set"), 0) << c.fault;
        // The message joins the path of the source file with the game's own fault text, so the
        // person building sees which file to mend.
        EXPECT_TRUE(
            log.Contains(folder.Path(std::string("assets/tables/") + c.table + ".json") + ": " + c.fault))
            << c.fault;
        // No build has succeeded in this test, so there is no earlier set to keep: a refused build
        // must not leave even a partly filled folder.
        EXPECT_FALSE(fs::exists(folder.Path("set"))) << c.fault;
        // Restores the table, whether it was overwritten or removed, so that the next case has a
        // single fault.
        PutTable(c.table, table_test::GoodTexts().at(c.table));
    }
    // A second text of a table the game reads would give the game two texts of one name.
    Put("assets/tables/config.old.json", table_test::GoodTexts().at("config"));
    eng::LogCapture log;
    // Just the last extension is dropped, so the name is 'config.old', which is not a table of the
    // game. The content is valid and makes no difference.
    EXPECT_NE(Build("set"), 0);
    EXPECT_TRUE(log.Contains("config.old.json: the game reads no table 'config.old'"));
}

TEST_F(BundleTool, PublishLaysOutTheServerFolder) {
    // The set is built at the place inside the package where publish looks for it, so the package
    // folder alone is enough as input.
    ASSERT_EQ(Build("package/StreamingAssets/jsondata"), 0);
    ASSERT_EQ(Tool({"publish", "--package", folder.Path("package"), "--out", folder.Path("www")}), 0);
    // The manifest texts are published along with the bundles, so the list is the one file to take
    // out of the expectation.
    auto expected = Files(folder.Path("package/StreamingAssets/jsondata"));
    expected.erase("Android"); // the server is never asked for the list
    EXPECT_EQ(Files(folder.Path("www/AssetBundles/1.6.0/JsonData/Android")), expected);
    // Reads the file anew on each call, because the commands below rewrite it. With exceptions
    // turned off, a missing or broken file gives a discarded value that equals no object, so the
    // comparison fails instead of throwing.
    const auto remoteConfig = [&] {
        std::ifstream in(folder.Path("www/remote_config.json"));
        return nlohmann::json::parse(in, nullptr, false);
    };
    // Without --version-code the published number is that of this build.
    EXPECT_EQ(remoteConfig(), nlohmann::json({{"version_code", GameConfig::BUNDLE_VERSION_CODE}}));
    // A newer build announced to the players of this one; a version that is no build number is refused.
    ASSERT_EQ(Tool({"publish", "--package", folder.Path("package"), "--out", folder.Path("www"),
                    "--version-code", "9"}),
              0);
    // The second publish went into the same folder, so an existing configuration is replaced.
    EXPECT_EQ(remoteConfig(), nlohmann::json({{"version_code", 9}}));
    // Covers zero, a word, digits followed by a letter, and an empty text: the whole argument has
    // to be a number above zero.
    for (const char* bad : {"0", "nine", "9x", ""}) {
        EXPECT_NE(Tool({"publish", "--package", folder.Path("package"), "--out", folder.Path("www"),
                        "--version-code", bad}),
                  0)
            << bad;
    }
    // The refused commands must not have touched the configuration, which still holds the 9 from
    // the last good run.
    EXPECT_EQ(remoteConfig(), nlohmann::json({{"version_code", 9}}));

    eng::LogCapture log;
    // With no package there, the message names the set list, the file that shows whether a set
    // exists.
    EXPECT_NE(Tool({"publish", "--package", folder.Path("nothing"), "--out", folder.Path("www")}), 0);
    EXPECT_TRUE(log.Contains(folder.Path("nothing/StreamingAssets/jsondata/Android")));
}

// First a round trip with the default password, checked through the game's reader, then one with a
// password from a settings file, then the failures.
TEST_F(BundleTool, EncryptAndDecryptUseTheSettingsPassword) {
    ASSERT_EQ(Build("set"), 0);
    const std::string bundle = folder.Path("set/shop");
    const std::string copy = folder.Path("shop.enc");
    ASSERT_EQ(Tool({"encrypt", bundle, copy}), 0);
    EXPECT_NE(Read(copy), Read(bundle));
    // The game's own reader agrees with the tool (same default password).
    AssetBundleLoaderBase::SetDecryptKey("wqyd73#%");
    // The key is set through a static call and not passed here, so that call has to come before
    // this one.
    const auto plain = AssetBundleLoaderBase::DecryptFile(copy);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), Read(bundle));
    ASSERT_EQ(Tool({"decrypt", copy, folder.Path("shop.zip")}), 0);
    // The deciphered bytes must open as a bundle straight from memory, without being written to
    // disk first.
    EXPECT_EQ(eng::ContentBundle::LoadFromMemory({plain->begin(), plain->end()}, "shop")->AssetNames(),
              std::vector<std::string>{"assets/jsondata/shop/shop.json"});

    const std::string settings = Put("settings.json", R"({"content.cipherPassword": "abcd1234"})");
    // Overwrites `copy`, which from here on is enciphered with the password of the settings file.
    // The "wrong password" case below depends on this: it names no settings and so deciphers with
    // the default.
    ASSERT_EQ(Tool({"encrypt", bundle, copy, "--settings", settings}), 0);
    ASSERT_EQ(Tool({"decrypt", copy, folder.Path("back"), "--settings", settings}), 0);
    EXPECT_EQ(Read(folder.Path("back")), Read(bundle));

    // The settings files of these cases are written while the array is being filled, so they exist
    // before the loop starts.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string logged;
    } failures[] = {
        {"wrong password", {"decrypt", copy, folder.Path("x")}, copy + ": decipher failed"},
        {"missing input", {"encrypt", folder.Path("none"), folder.Path("x")}, folder.Path("none")},
        {"settings without password",
         {"decrypt", copy, folder.Path("x"), "--settings", Put("empty.json", "{}")},
         "not a settings file with a text \"content.cipherPassword\""},
        {"password too short",
         {"decrypt", copy, folder.Path("x"), "--settings",
          Put("short.json", R"({"content.cipherPassword":"abc"})")},
         "does not make a 16-byte key"},
        {"usage", {"decrypt", copy}, "usage: decrypt IN OUT"},
    };
    for (const auto& c : failures) {
        eng::LogCapture log;
        EXPECT_NE(Tool(c.args), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_FALSE(log.Contains("abcd1234")) << c.what << ": the password stays out of the log";
    }
    // The cases that name an output all name this one, so a single check after the loop shows that
    // no failed command left a file.
    EXPECT_FALSE(fs::exists(folder.Path("x")));
}

// Covers the inputs inspect tells apart: a whole set, one bundle of a set, the set list alone, an
// enciphered copy outside a set, and a file that is none of these.
TEST_F(BundleTool, InspectListsAssetsAndDependencies) {
    ASSERT_EQ(Build("set"), 0);
    std::string printed;
    ASSERT_EQ(Tool({"inspect", folder.Path("set")}, &printed), 0);
    EXPECT_NE(printed.find("7 bundles"), std::string::npos) << printed;
    // The dependencies are looked up in the set list beside the bundle, which is why the copy
    // further down reports them as unknown.
    EXPECT_NE(printed.find("bundle shop\n  - assets/jsondata/shop/shop.json\n  dependencies: stringtable\n"),
              std::string::npos)
        << printed;
    ASSERT_EQ(Tool({"inspect", folder.Path("set/picture2")}, &printed), 0);
    // Compared as a whole, so nothing about the other bundles may be printed. Level 11 is the one
    // picture in this bundle.
    EXPECT_EQ(printed, "bundle picture2\n  - assets/jsondata/picture2/11.json\n  dependencies: level\n");
    ASSERT_EQ(Tool({"inspect", folder.Path("set/Android")}, &printed), 0);
    // For the list itself the dependencies follow directly after the bundle name, with no asset
    // lines between them.
    EXPECT_NE(printed.find("picture1\n  dependencies: level\n"), std::string::npos) << printed;

    // Unlike import-picture, encrypt does not create the folder of its output. The same command
    // succeeds once the folder exists.
    ASSERT_EQ(Tool({"encrypt", folder.Path("set/level"), folder.Path("copy/level")}), 1) << "no such folder";
    fs::create_directories(folder.Path("copy"));
    ASSERT_EQ(Tool({"encrypt", folder.Path("set/level"), folder.Path("copy/level")}), 0);
    ASSERT_EQ(Tool({"inspect", folder.Path("copy/level")}, &printed), 0);
    // The bundle name is taken from the file name, and the enciphered state is found out without
    // an option. Assets can still be listed, since they are inside the bundle.
    EXPECT_EQ(printed, "bundle level (working copy, enciphered)\n  - assets/jsondata/level/level.json\n"
                       "  dependencies: unknown (no set list beside it)\n");

    eng::LogCapture log;
    EXPECT_NE(Tool({"inspect", Put("junk", "not a bundle at all")}), 0);
    EXPECT_TRUE(log.Contains(folder.Path("junk") + ": neither a bundle"));
}

} // namespace
