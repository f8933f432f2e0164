/*
 * Checks which folders PlatformPaths::Resolve derives from environment variables and the
 * executable's path, and which of them it creates. The data folder is made at once, for the owner
 * only, while the configuration and package folders are only named. Overrides go through setters
 * that create the folder and report a failure by returning false and logging. The environments are
 * built from given variables, so the paths stay inside the temporary folder.
 */
#include "engine/platform/PlatformPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

TEST(PlatformPaths, PersistentDataFolderFollowsXdgRules) {
    test::TempFolder folder;
    const std::string root = folder.Path().string();
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        std::filesystem::path expected;
    };
    // The cases that fall back to HOME use home, home2 and home3, so a folder made by an earlier
    // case cannot satisfy the is_directory check of a later one.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}}, folder.Path() / "xdg/glintra"},
        {{{"HOME", root + "/home"}}, folder.Path() / "home/.local/share/glintra"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", root + "/home2"}},
         folder.Path() / "home2/.local/share/glintra"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", root + "/home3"}}, folder.Path() / "home3/.local/share/glintra"},
    };
    for (const Case& c : cases) {
        const PlatformPaths paths =
            PlatformPaths::Resolve(Environment::FromVariables(c.variables), folder.Path() / "bin/glintra");
        EXPECT_EQ(paths.PersistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
}

TEST(PlatformPaths, TheDataFolderIsMadeForTheOwnerOnly) {
    test::TempFolder folder;
    const PlatformPaths paths = PlatformPaths::Resolve(
        Environment::FromVariables({{"XDG_DATA_HOME", (folder.Path() / "made/here").string()}}),
        folder.Path() / "bin/glintra");
    // The first path is an intermediate folder, and it too must be 0700; a plain creation under
    // the common umask 022 would leave it at 0755.
    for (const std::filesystem::path& made : {folder.Path() / "made", paths.PersistentDataPath()}) {
        EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << made;
    }
}

TEST(PlatformPaths, ConfigFolderFollowsXdgRulesAndIsNeverCreated) {
    test::TempFolder folder;
    const std::string root = folder.Path().string();
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", root + "/xdg"}, {"HOME", root + "/home"}}, folder.Path() / "xdg/glintra"},
        {{{"HOME", root + "/home"}}, folder.Path() / "home/.config/glintra"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", root + "/home"}}, folder.Path() / "home/.config/glintra"},
        {{{"XDG_DATA_HOME", root + "/data"}}, {}}, // no home folder: no configuration
    };
    for (const Case& c : cases) {
        const PlatformPaths paths =
            PlatformPaths::Resolve(Environment::FromVariables(c.variables), folder.Path() / "bin/glintra");
        EXPECT_EQ(paths.ConfigPath(), c.expected);
        // An empty path means no configuration, so there is nothing to look for. In the other
        // cases Resolve has just made a data folder under home, which shows that the configuration
        // folder is left out on its own.
        if (!c.expected.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.expected)) << c.expected;
        }
    }
}

TEST(PlatformPaths, PackageFolderIsNextToTheExecutableButNotCreated) {
    test::TempFolder folder;
    const PlatformPaths paths = PlatformPaths::Resolve(
        Environment::FromVariables({{"HOME", folder.Path().string()}}), folder.Path() / "bin/glintra");
    // The package folder comes from the path passed in, which need not exist; ExecutablePath asks
    // about the running process and so names the test program.
    EXPECT_EQ(paths.PackagePath(), folder.Path() / "bin/package");
    EXPECT_FALSE(std::filesystem::exists(paths.PackagePath()));
    EXPECT_EQ(PlatformPaths::ExecutablePath().filename(), "engine_tests");
}

TEST(PlatformPaths, OverridesAreCreatedOrReported) {
    test::TempFolder folder;
    PlatformPaths paths = PlatformPaths::Resolve(
        Environment::FromVariables({{"HOME", folder.Path().string()}}), folder.Path() / "glintra");
    EXPECT_TRUE(paths.SetPersistentDataPath(folder.Path() / "data/deep"));
    EXPECT_EQ(paths.PersistentDataPath(), folder.Path() / "data/deep");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "data/deep"));

    // A regular file stands where the folder should be, so creating the folder fails.
    std::ofstream(folder.Path() / "plain-file") << "x";
    LogCapture log;
    EXPECT_FALSE(paths.SetPackagePath(folder.Path() / "plain-file"));
    EXPECT_TRUE(log.Contains("cannot create the folder"));
}

} // namespace
} // namespace eng
