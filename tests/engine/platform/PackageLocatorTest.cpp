#include "engine/platform/PackageLocator.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

using Origin = PackageLocator::Origin;

constexpr const char* kMarker = "settings.json";

// A prefix laid out like an install: bin/glintra, and package folders that may or may not hold the marker.
class Locator : public ::testing::Test {
protected:
    void Package(const std::filesystem::path& folder, bool withMarker = true) {
        std::filesystem::create_directories(folder);
        if (withMarker) {
            std::ofstream(folder / kMarker) << "{}";
        }
    }
    PackageLocator::Result Find(const std::filesystem::path& chosen = {}) {
        return PackageLocator::Find(chosen, executable, kMarker);
    }

    test::TempFolder temp;
    std::filesystem::path prefix = temp.Path() / "prefix";
    std::filesystem::path executable = prefix / "bin/glintra";
    std::filesystem::path beside = prefix / "bin/package";
    std::filesystem::path share = prefix / "share/glintra";
    std::filesystem::path chosen = temp.Path() / "chosen";
};

TEST_F(Locator, ChosenFolderWinsThenBesideTheExecutableThenShare) {
    Package(share);
    EXPECT_EQ(Find().folder, share);
    EXPECT_EQ(Find().origin, Origin::InstalledShare);

    Package(beside);
    EXPECT_EQ(Find().folder, beside);
    EXPECT_EQ(Find().origin, Origin::BesideExecutable);

    Package(chosen);
    const PackageLocator::Result result = Find(chosen);
    ASSERT_TRUE(result.found()) << result.error;
    EXPECT_EQ(result.folder, chosen);
    EXPECT_EQ(result.Describe(), chosen.string() + " (chosen folder)");
}

TEST_F(Locator, FolderWithoutTheMarkerIsPassedOver) {
    Package(beside, false); // e.g. left behind, emptied
    Package(share);
    EXPECT_EQ(Find().folder, share);
    // A relative chosen folder is taken from the working folder, and shown absolute.
    EXPECT_EQ(PackageLocator::Candidates("rel/../pkg", executable).front().folder,
              std::filesystem::current_path() / "pkg");
}

TEST_F(Locator, NoPackageNamesEveryPlaceLookedAt) {
    Package(beside, false);
    const PackageLocator::Result none = Find();
    EXPECT_FALSE(none.found());
    EXPECT_TRUE(none.folder.empty());
    EXPECT_NE(none.error.find("settings.json"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find(beside.string() + " (beside the executable)"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find(share.string() + " (installed share folder)"), std::string::npos) << none.error;

    // A chosen folder that is not a package is an error, never a quiet fall-back to another one.
    Package(share);
    const PackageLocator::Result wrong = Find(chosen);
    EXPECT_FALSE(wrong.found());
    EXPECT_NE(wrong.error.find(chosen.string() + " (chosen folder)"), std::string::npos) << wrong.error;
    EXPECT_EQ(wrong.error.find(share.string()), std::string::npos) << wrong.error;

    const PackageLocator::Result unknown = PackageLocator::Find({}, {}, kMarker);
    EXPECT_FALSE(unknown.found());
    EXPECT_NE(unknown.error.find("executable's own folder is unknown"), std::string::npos) << unknown.error;
}

} // namespace
} // namespace eng
