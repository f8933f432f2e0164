/*
 * Opens the bundles named by a package's manifest and looks texts up in them. Open yields an
 * object only when the manifest and every listed bundle load, and it keeps the bundles in manifest
 * order. Find checks the texts given to Replace first, then the bundles in that order.
 */
#include "tools/sim/PackageTexts.h"

#include "content/AssetBundleUtility.h"
#include "content/ContentEnvironment.h"
#include "engine/bundle/BundleManifest.h"

namespace sim {

std::unique_ptr<PackageTexts> PackageTexts::Open(const std::filesystem::path& package, std::string& error) {
    const std::filesystem::path set =
        package / ContentEnvironment::STREAMING_ASSETS_FOLDER / AssetBundleUtility::PACKAGE_JSON_DATA_FOLDER;
    const auto manifestBundle = eng::ContentBundle::LoadFromFile(set / AssetBundleUtility::PLATFORM_ANDROID);
    // The manifest itself comes out of a bundle; a failed load becomes nullopt, so both failures
    // end in the one check below.
    const std::optional<eng::BundleManifest> manifest =
        manifestBundle ? eng::BundleManifest::FromBundle(*manifestBundle) : std::nullopt;
    if (!manifest) {
        error = "no readable bundle set in " + set.string();
        return nullptr;
    }
    auto texts = std::make_unique<PackageTexts>();
    for (const std::string& name : manifest->AllBundles()) {
        auto bundle = eng::ContentBundle::LoadFromFile(set / name);
        if (!bundle) {
            error = "the bundle " + (set / name).string() + " cannot be read";
            return nullptr;
        }
        texts->_bundles.push_back(std::move(bundle));
    }
    return texts;
}

eng::TextAssetPtr PackageTexts::Find(const std::string& name) const {
    if (const auto replaced = _replaced.find(name); replaced != _replaced.end()) {
        return std::make_shared<eng::TextAsset>(name + ".json", replaced->second);
    }
    for (const auto& bundle : _bundles) {
        // The first holder decides: later bundles with the same name are not asked.
        if (bundle->Contains(name)) {
            return bundle->LoadText(name);
        }
    }
    return nullptr;
}

void PackageTexts::Replace(const std::string& name, std::string text) {
    _replaced[name] = std::move(text);
}

} // namespace sim
