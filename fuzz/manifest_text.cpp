// A bundle's manifest text; what parses writes and reads back the same.
#include "FuzzInput.h"

#include "content/AssetBundleManifestUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto contents =
        AssetBundleManifestUtility::Parse({reinterpret_cast<const char*>(data), size}, error);
    if (!contents) {
        return 0;
    }
    const std::string written = AssetBundleManifestUtility::Write(*contents);
    // Stricter than a second parse: the written text must equal the input byte for byte, so Parse
    // may accept only the exact form that Write gives.
    fuzz::Require(written == std::string(reinterpret_cast<const char*>(data), size));
    // Run only to see that it copes; the names are compared with nothing.
    for (const std::string& path : contents->assets) {
        [[maybe_unused]] const std::string name = AssetBundleManifestUtility::AssetName(path);
    }
    return 0;
}
