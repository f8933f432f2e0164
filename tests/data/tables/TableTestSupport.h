#pragma once

#include "data/JsonManager.h"
#include "data/TableManager.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/TextAsset.h"
#include "engine/platform/PlatformPaths.h"
#include "frame/Debug.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace table_test {

/// The shipped table texts, next to the sources.
inline std::filesystem::path ShippedTablesFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets" / "tables";
}

/// Reads the shipped "<name>.json" from disk, as the bundles would hand it out.
inline std::optional<std::string> ReadShippedTable(const std::string& name) {
    std::ifstream in(ShippedTablesFolder() / (name + ".json"), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Serves text assets to the JSON manager as the data bundles would, from a function of the name.
inline void ServeTexts(std::function<std::optional<std::string>(const std::string&)> texts) {
    JsonManager::Instance()->SetTextAssetSource(
        [texts = std::move(texts)](const std::string& name, bool) -> eng::TextAssetPtr {
            const std::optional<std::string> text = texts(name);
            return text ? std::make_shared<eng::TextAsset>("assets/jsondata/" + name + ".json", *text)
                        : nullptr;
        },
        {});
}

/// Removes the served texts.
inline void StopServingTexts() {
    JsonManager::Instance()->SetTextAssetSource({}, {});
}

/// The application package's bundle set that the build makes next to the programs.
inline std::filesystem::path PackageBundleFolder() {
    return eng::PlatformPaths::ExecutablePath().parent_path().parent_path() / "package" / "StreamingAssets" /
           "jsondata";
}

/// Serves the tables out of the package's bundle set: each table is the asset of the bundle named after it.
inline void ServePackageBundles() {
    JsonManager::Instance()->SetTextAssetSource(
        [](const std::string& name, bool) -> eng::TextAssetPtr {
            const auto bundle = eng::ContentBundle::LoadFromFile(PackageBundleFolder() / name);
            return bundle ? bundle->LoadText(name) : nullptr;
        },
        {});
}

/// Fixed texts served to the JSON manager; counts how often each asset was asked for.
struct FakeTexts {
    std::map<std::string, std::string> texts;
    std::map<std::string, int> requests;

    void Serve() {
        ServeTexts([this](const std::string& name) -> std::optional<std::string> {
            ++requests[name];
            const auto it = texts.find(name);
            return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
};

/// The game's error lines while alive (as the crash-report service would get them).
class ErrorLines {
public:
    ErrorLines() {
        Debug::SetCrashReportSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~ErrorLines() { Debug::SetCrashReportSink({}); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
    [[nodiscard]] bool Contains(const std::string& text) const {
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> _lines;
};

/// Loads the shipped tables into the table manager; true when the load completed.
inline bool LoadShippedTables() {
    ServeTexts(ReadShippedTable);
    bool loaded = false;
    TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
    return loaded;
}

} // namespace table_test
