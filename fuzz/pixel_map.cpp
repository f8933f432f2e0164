// A text pixel map, the content tool's picture source; what reads gives a colour text the game reads.
#include "FuzzInput.h"

#include "content/LevelColorData.h"
#include "tools/content/PixelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<tools::PixelMap> map =
        tools::PixelMap::Parse({reinterpret_cast<const char*>(data), size}, "fuzz");
    if (!map) {
        return 0;
    }
    std::string error;
    fuzz::Require(LevelColorData::Parse(map->ToColorData().ToText(), error).has_value());
    return 0;
}
