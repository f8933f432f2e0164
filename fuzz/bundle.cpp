// A content bundle as the game opens it from bytes: the archive, every text asset by name, and the set
// list when it is a manifest bundle.
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<eng::ContentBundle> bundle =
        eng::ContentBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size), "fuzz");
    if (!bundle) {
        return 0;
    }
    for (const std::string& name : bundle->AssetNames()) {
        [[maybe_unused]] const eng::TextAssetPtr asset = bundle->LoadText(name);
    }
    [[maybe_unused]] const auto list = eng::BundleManifest::FromBundle(*bundle);
    bundle->Unload(true);
    return 0;
}
