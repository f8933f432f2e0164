// A PNG as the game decodes it from bytes, and as the content tool imports it from a file as a level
// picture (its header checked first).
#include "FuzzInput.h"

#include "tools/content/PixelMap.h"

#include "engine/graphics/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const eng::TexturePtr texture = eng::PngCodec::Decode(std::vector<std::uint8_t>(data, data + size))) {
        [[maybe_unused]] const auto map = tools::PixelMap::FromTexture(*texture, "fuzz");
    }
    [[maybe_unused]] const auto imported =
        tools::PixelMap::Load(fuzz::WriteScratch("picture.png", data, size).string());
    return 0;
}
