#pragma once

#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/TextAsset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

/// The text assets of the application package's bundle set, found by name in the bundles its manifest
/// names (as the game's JSON reader asks for them), with any text replaceable by one of the caller's
/// (a level table to try out).
class PackageTexts {
public:
    /// Opens every bundle of the set in `package`; null with `error` set when the set cannot be read.
    [[nodiscard]] static std::unique_ptr<PackageTexts> Open(const std::filesystem::path& package,
                                                            std::string& error);

    /// The asset `name` of the first bundle that holds it (or the text put in its place); null when none.
    [[nodiscard]] eng::TextAssetPtr Find(const std::string& name) const;
    /// Serves `text` for the asset `name` from now on.
    void Replace(const std::string& name, std::string text);

private:
    std::vector<std::unique_ptr<eng::ContentBundle>> _bundles;
    std::map<std::string, std::string> _replaced;
};

} // namespace sim
