// What the content server answers for one bundle: its bytes and its manifest text (the input holds both,
// cut at "\n--manifest--\n"). The download check decides; what it lets in is opened and read as the game
// would after moving it in.
#include "FuzzInput.h"

#include "content/AssetBundleManifestUtility.h"
#include "engine/bundle/ContentBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Split(data, size, "\n--manifest--\n");
    if (parts.size() != 2) {
        return 0;
    }
    const fuzz::Bytes bundle = fuzz::ToBytes(parts[0]);
    if (!AssetBundleManifestUtility::Mismatch("shop", bundle, parts[1], {"stringtable"}).empty()) {
        return 0;
    }
    const auto opened = eng::ContentBundle::LoadFromMemory(bundle, "shop");
    fuzz::Require(opened != nullptr);
    for (const std::string& name : opened->AssetNames()) {
        [[maybe_unused]] const eng::TextAssetPtr asset = opened->LoadText(name);
    }
    return 0;
}
