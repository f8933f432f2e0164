/*
 * Turns the content sources into the in-memory bundle list that a set is built from. Collect runs
 * AddTables, then AddPictures if there is a pictures folder, and finally AddDependencies, which
 * needs the finished list because it looks bundles up by name. The steps append to one shared
 * vector and keep going after a broken source, so one run reports many problems. A single failure
 * makes Collect drop the whole list.
 */
#include "tools/content/BundleSetLayout.h"

#include "tools/content/InputFile.h"
#include "tools/content/PictureFolder.h"
#include "tools/content/PixelMap.h"

#include "content/LevelColorData.h"
#include "data/TableSet.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace tools {

namespace {

constexpr const char* kBundleSetLayoutModule = "tools.BundleSetLayout";

// One line of the dependency table: bundles matching bundlePrefix need the bundle `needs`. With
// prefixOnly set, a name that starts with the prefix matches; otherwise the whole name must be
// equal.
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

} // namespace

// Subtracting one first keeps the last level of a section in its section: level 20 gives 19 / 10 +
// 1 = 2, while level 21 gives 20 / 10 + 1 = 3. Levels are expected to start at 1.
std::string BundleSetLayout::PictureBundleName(int level) {
    return "picture" + std::to_string((level - 1) / kLevelsPerBundle + 1);
}

std::optional<std::vector<BundleSource>> BundleSetLayout::Collect(const std::filesystem::path& assetsFolder) {
    std::vector<BundleSource> bundles;
    bool ok = AddTables(assetsFolder / "tables", bundles);
    std::error_code error;
    if (std::filesystem::exists(assetsFolder / "pictures", error)) {
        // AddPictures stands before `ok` so that the pictures are checked even when the tables
        // have failed.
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
    // A folder that cannot be opened yields an end iterator, so the loop above is skipped and the
    // cause is found here. Testing this before the empty list keeps the two messages apart.
    if (error) {
        eng::Log::Error(kBundleSetLayoutModule,
                        folder.string() + ": cannot read the folder: " + error.message());
        return false;
    }
    if (tables.empty()) {
        eng::Log::Error(kBundleSetLayoutModule, folder.string() + ": no data tables (*.json)");
        return false;
    }
    const std::vector<std::string> gameTables = TableSet::Names();
    std::map<std::string, std::string> texts; // by name, so the bundles come sorted
    bool ok = true;
    // Every broken table is reported, not just the first.
    for (const std::filesystem::path& table : tables) {
        const std::string name = table.stem().string();
        if (std::find(gameTables.begin(), gameTables.end(), name) == gameTables.end()) {
            // A text the game never reads would only ever be a second text of some name.
            eng::Log::Error(kBundleSetLayoutModule,
                            table.string() + ": the game reads no table '" + name + "'");
            ok = false;
        } else if (std::optional<std::string> text = InputFile::ReadText(table, TableChecks::MAX_TEXT_SIZE)) {
            texts.emplace(name, std::move(*text));
        } else {
            ok = false;
        }
    }
    // Serves the checks from the texts already in memory. A table that is absent or could not be
    // read comes back empty.
    const auto read = [&texts](const std::string& name) -> std::optional<std::string> {
        const auto text = texts.find(name);
        return text == texts.end() ? std::nullopt : std::optional<std::string>(text->second);
    };
    // The game's own checks: a table that would stop the boot never ships.
    for (const TableChecks::Fault& fault : TableSet::Check(read)) {
        eng::Log::Error(kBundleSetLayoutModule,
                        (folder / (fault.table + ".json")).string() + ": " + fault.Describe());
        ok = false;
    }
    // Moves the texts out of the map, so this has to come after the checks, which read them
    // through `read`. Bundles are added even when `ok` is false; Collect then discards them.
    for (auto& [name, text] : texts) {
        bundles.push_back({name, {}, {{AssetPath(name, name + ".json"), std::move(text)}}});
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
        // Starts a new bundle when the section changes. Only the last bundle is compared, so the
        // files must come ordered by level: with levels 9, 11, 10 the section "picture1" would be
        // opened twice.
        if (bundles.empty() || bundles.back().name != bundle) {
            bundles.push_back({bundle, {}, {}});
        }
        std::string text = map->ToColorData().ToText();
        // The game reads exactly this text; what it would refuse must not ship.
        std::string reason;
        // Parsed only as a trial, and before the text is moved into the asset list below.
        if (!LevelColorData::Parse(text, reason)) {
            eng::Log::Error(kBundleSetLayoutModule,
                            file.path.string() + ": its level colour text does not read: " + reason);
            ok = false;
            continue;
        }
        bundles.back().assets.push_back(
            {AssetPath(bundle, std::to_string(file.level) + ".json"), std::move(text)});
    }
    return ok;
}

// Fills in the direct dependencies from the rule table. "picture3" matches the prefix rule and
// gets "level"; "shop" must match as a whole name and gets "stringtable".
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
            // A missing bundle is an error rather than a skipped dependency, so a set cannot list
            // a need that it does not contain.
            if (!has(rule.needs)) {
                eng::Log::Error(kBundleSetLayoutModule, "bundle " + bundle.name + " needs the bundle " +
                                                            rule.needs + ", which the sources lack (tables/" +
                                                            rule.needs + ".json)");
                ok = false;
                continue;
            }
            // Only the bundle's own dependency list grows here. The outer vector keeps its size,
            // so the loop's reference stays valid.
            bundle.dependencies.push_back(rule.needs);
        }
    }
    return ok;
}

} // namespace tools
