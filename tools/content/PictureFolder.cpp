/*
 * Finds the level pictures directly inside a folder and puts them in level order. List asks
 * LevelOf about each entry's name, sorts what remains, and rejects the whole folder when two files
 * share a level, so a returned list has strictly increasing levels.
 */
#include "tools/content/PictureFolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace tools {

namespace {

constexpr const char* kPictureFolderModule = "tools.PictureFolder";

// Lower-casing first lets "012-cat.PNG" count as a picture. The lambda takes unsigned char because
// tolower is undefined for negative values.
bool IsPictureExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".txt" || extension == ".png";
}

} // namespace

std::optional<int> PictureFolder::LevelOf(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // For "012-cat.png" this is 3, the index of the dash, and the level is 12. The limit of six
    // digits keeps the number within 999999, so stoi cannot overflow.
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || digits > 6 || name[digits] != '-' ||
        !IsPictureExtension(path)) {
        return std::nullopt;
    }
    const int level = std::stoi(name.substr(0, digits));
    // Levels start at 1, so "000-cat.png" names no picture.
    return level > 0 ? std::optional<int>(level) : std::nullopt;
}

std::optional<std::vector<PictureFile>> PictureFolder::List(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        eng::Log::Error(kPictureFolderModule,
                        folder.string() + ": cannot read the folder (" + error.message() + ")");
        return std::nullopt;
    }
    std::vector<PictureFile> pictures;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (const std::optional<int> level = LevelOf(entry.path()); level && entry.is_regular_file()) {
            pictures.push_back({*level, entry.path()});
        }
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const PictureFile& a, const PictureFile& b) { return a.level < b.level; });
    // Sorting has put equal levels side by side, so comparing neighbours finds any duplicate.
    const auto twin = std::adjacent_find(pictures.begin(), pictures.end(),
                                         [](const auto& a, const auto& b) { return a.level == b.level; });
    if (twin != pictures.end()) {
        eng::Log::Error(kPictureFolderModule, twin->path.string() + ": level " + std::to_string(twin->level) +
                                                  " also has " + std::next(twin)->path.filename().string());
        return std::nullopt;
    }
    return pictures;
}

} // namespace tools
