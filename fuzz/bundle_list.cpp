// The set's list of bundles and their dependencies; what parses writes and reads back the same.
#include "FuzzInput.h"

#include "engine/bundle/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<eng::BundleManifest> list =
        eng::BundleManifest::Parse({reinterpret_cast<const char*>(data), size});
    if (!list) {
        return 0;
    }
    for (const std::string& name : list->AllBundles()) {
        [[maybe_unused]] const auto all = list->GetAllDependencies(name);
    }
    const std::string written = list->Write();
    const std::optional<eng::BundleManifest> again = eng::BundleManifest::Parse(written);
    fuzz::Require(again && again->AllBundles() == list->AllBundles());
    return 0;
}
