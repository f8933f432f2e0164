#pragma once

#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/TextAsset.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game_test {

/// The level colour text the build put into the application package's picture bundles ("pictureS" holds
/// levels 10·(S−1)+1 … 10·S).
inline std::optional<std::string> ReadPackagePicture(const std::string& name) {
    const int level = std::stoi(name);
    const auto bundle =
        eng::ContentBundle::LoadFromFile(std::filesystem::path(GLINTRA_PACKAGE_DIR) / "StreamingAssets" /
                                         "jsondata" / ("picture" + std::to_string((level - 1) / 10 + 1)));
    const eng::TextAssetPtr asset = bundle ? bundle->LoadText(name) : nullptr;
    return asset ? std::optional<std::string>(asset->Text()) : std::nullopt;
}

/// Tables from the shipped texts, pictures from the package's bundles, as the JSON manager reads them.
inline void ServeTablesAndPictures() {
    table_test::ServeTexts([](const std::string& name) {
        return std::isdigit(static_cast<unsigned char>(name[0])) ? ReadPackagePicture(name)
                                                                 : table_test::ReadShippedTable(name);
    });
}

} // namespace game_test
