// A level colour text; what reads writes and reads back the same cells.
#include "FuzzInput.h"

#include "content/LevelColorData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<LevelColorData> colors =
        LevelColorData::Parse({reinterpret_cast<const char*>(data), size}, error);
    if (!colors) {
        return 0;
    }
    const std::optional<LevelColorData> again = LevelColorData::Parse(colors->ToText(), error);
    fuzz::Require(again && again->width == colors->width && again->height == colors->height &&
                  again->colors == colors->colors);
    return 0;
}
