#include "tools/content/BundleSetLayout.h"

#include "tools/content/PictureFolder.h"
#include "tools/content/PixelMap.h"

#include "engine/bundle/BundleManifest.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tools {

namespace {

constexpr const char* kModule = "tools.BundleSetLayout";

struct DependencyRule {
    const char* bundlePrefix; // a bundle whose name starts with this (exactly, for a table)
    bool prefixOnly;
    const char* needs;
};

constexpr DependencyRule kDependencyRules[] = {
    {"shop", false, "stringtable"},
    {"skin", false, "stringtable"},
    {"picture", true, "level"},
};

std::string AssetPath(const std::string& bundle, const std::string& file) {
    return std::string(BundleSetLayout::kAssetRoot) + "/" + bundle + "/" + file;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Error(kModule, path.string() + ": cannot read the file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string BundleSetLayout::PictureBundleName(int level) {
    return "picture" + std::to_string((level - 1) / kLevelsPerBundle + 1);
}

std::optional<std::vector<BundleSource>> BundleSetLayout::Collect(const std::filesystem::path& assetsFolder) {
    std::vector<BundleSource> bundles;
    bool ok = AddTables(assetsFolder / "tables", bundles);
    std::error_code error;
    if (std::filesystem::exists(assetsFolder / "pictures", error)) {
        ok = AddPictures(assetsFolder / "pictures", bundles) && ok;
    }
    if (!ok || !AddDependencies(bundles)) {
        return std::nullopt;
    }
    return bundles;
}

bool BundleSetLayout::AddTables(const std::filesystem::path& folder, std::vector<BundleSource>& bundles) {
    std::error_code error;
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            tables.push_back(entry.path());
        }
    }
    if (error) {
        eng::Log::Error(kModule, folder.string() + ": cannot read the folder: " + error.message());
        return false;
    }
    if (tables.empty()) {
        eng::Log::Error(kModule, folder.string() + ": no data tables (*.json)");
        return false;
    }
    std::sort(tables.begin(), tables.end());
    bool ok = true;
    // Every broken table is reported, not just the first.
    for (const std::filesystem::path& table : tables) {
        const std::string name = table.stem().string();
        if (!eng::BundleManifest::IsValidName(name)) {
            eng::Log::Error(kModule, table.string() + ": '" + name + "' cannot name a bundle");
            ok = false;
            continue;
        }
        const std::optional<std::string> text = ReadText(table);
        if (!text) {
            ok = false;
            continue;
        }
        try {
            [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::parse_error& e) {
            eng::Log::Error(kModule, table.string() + ": not JSON: " + e.what());
            ok = false;
            continue;
        }
        bundles.push_back({name, {}, {{AssetPath(name, name + ".json"), *text}}});
    }
    return ok;
}

bool BundleSetLayout::AddPictures(const std::filesystem::path& folder, std::vector<BundleSource>& bundles) {
    const std::optional<std::vector<PictureFile>> files = PictureFolder::List(folder);
    if (!files) {
        return false;
    }
    bool ok = true;
    for (const PictureFile& file : *files) {
        const std::optional<PixelMap> map = PixelMap::Load(file.path.string());
        if (!map) {
            ok = false;
            continue;
        }
        const std::string bundle = PictureBundleName(file.level);
        if (bundles.empty() || bundles.back().name != bundle) {
            bundles.push_back({bundle, {}, {}});
        }
        bundles.back().assets.push_back(
            {AssetPath(bundle, std::to_string(file.level) + ".json"), map->ToColorData().ToText()});
    }
    return ok;
}

bool BundleSetLayout::AddDependencies(std::vector<BundleSource>& bundles) {
    const auto has = [&bundles](const std::string& name) {
        return std::any_of(bundles.begin(), bundles.end(),
                           [&](const BundleSource& b) { return b.name == name; });
    };
    bool ok = true;
    for (BundleSource& bundle : bundles) {
        for (const DependencyRule& rule : kDependencyRules) {
            const bool applies = rule.prefixOnly ? bundle.name.starts_with(rule.bundlePrefix)
                                                 : bundle.name == rule.bundlePrefix;
            if (!applies) {
                continue;
            }
            if (!has(rule.needs)) {
                eng::Log::Error(kModule, "bundle " + bundle.name + " needs the bundle " + rule.needs +
                                             ", which the sources lack (tables/" + rule.needs + ".json)");
                ok = false;
                continue;
            }
            bundle.dependencies.push_back(rule.needs);
        }
    }
    return ok;
}

} // namespace tools
