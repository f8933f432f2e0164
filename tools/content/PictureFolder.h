#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// One level's picture source: "NNN-subject.txt" (or ".png") with NNN the level number.
struct PictureFile {
    int level = 0;
    std::filesystem::path path;
};

/// The level pictures of a folder.
class PictureFolder {
public:
    /// Every picture source of the folder sorted by level; other files are skipped. Empty when the folder
    /// cannot be read or two files claim the same level (logged).
    [[nodiscard]] static std::optional<std::vector<PictureFile>> List(const std::filesystem::path& folder);
    /// The level number a file name starts with ("007-owl.txt" is 7); empty when it names no picture.
    [[nodiscard]] static std::optional<int> LevelOf(const std::filesystem::path& path);
};

} // namespace tools
