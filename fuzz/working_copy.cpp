// A working copy as it lies in the data folder: an enciphered bundle and its enciphered manifest text
// (the input holds both, cut at "--manifest--"). Both are deciphered with the build's password and
// checked against each other as the update checks them.
#include "FuzzInput.h"

#include "content/AssetBundleManifestUtility.h"
#include "content/ContentEnvironment.h"
#include "content/WorkingCopyCipher.h"
#include "engine/bundle/ContentBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkingCopyCipher cipher(
        *WorkingCopyCipher::KeyFromPassword(ContentEnvironment::DEFAULT_CIPHER_PASSWORD));
    const std::vector<std::string> parts = fuzz::Split(data, size, "--manifest--");
    if (parts.size() != 2) {
        return 0;
    }
    std::string error;
    const auto bundle = cipher.Decrypt(fuzz::ToBytes(parts[0]), error);
    const auto manifest = cipher.Decrypt(fuzz::ToBytes(parts[1]), error);
    if (!bundle || !manifest) {
        return 0;
    }
    const std::string text(manifest->begin(), manifest->end());
    if (AssetBundleManifestUtility::Mismatch("level", *bundle, text, {}).empty()) {
        fuzz::Require(eng::ContentBundle::LoadFromMemory(*bundle, "level") != nullptr);
    }
    return 0;
}
