#pragma once

#include "tools/content/BundleSource.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// Which bundles the game's data set is made of, from the content sources:
///   - every data table "tables/NAME.json" is the bundle NAME with the asset
///     "assets/jsondata/NAME/NAME.json" (the text unchanged, checked to be JSON);
///   - the level pictures "pictures/NNN-subject.txt|png" become level colour texts, ten levels (one
///     world-map section) per bundle: level N is "assets/jsondata/pictureS/N.json" in bundle "pictureS",
///     S = (N - 1) / 10 + 1.
/// Dependencies say which bundle's rows another's refer to: the shop names its price texts and the skins
/// their names in the string table, a picture's tuning is its level row.
class BundleSetLayout {
public:
    /// The folder inside the archives that holds every bundle's folder.
    static constexpr const char* kAssetRoot = "assets/jsondata";
    /// Levels per picture bundle.
    static constexpr int kLevelsPerBundle = 10;

    /// The bundles of an assets folder, tables first (by name), then pictures (by section). Empty when a
    /// source is broken or a dependency names a bundle the sources lack (every problem is logged with its
    /// file).
    [[nodiscard]] static std::optional<std::vector<BundleSource>>
    Collect(const std::filesystem::path& assetsFolder);
    /// The bundle that holds a level's picture: "picture1" for levels 1 to 10.
    [[nodiscard]] static std::string PictureBundleName(int level);

private:
    [[nodiscard]] static bool AddTables(const std::filesystem::path& folder,
                                        std::vector<BundleSource>& bundles);
    [[nodiscard]] static bool AddPictures(const std::filesystem::path& folder,
                                          std::vector<BundleSource>& bundles);
    [[nodiscard]] static bool AddDependencies(std::vector<BundleSource>& bundles);
};

} // namespace tools
