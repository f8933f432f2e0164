/*
 * Turns a level's colour text into a picture on first request: `Get` looks in the map, `Load`
 * fetches the text and `Parse` converts it. A failure is logged and yields an empty picture, so
 * callers have to check `IsEmpty`.
 */
#include "game/PixelColorDataManager.h"

#include "content/LevelColorData.h"
#include "data/JsonManager.h"
#include "frame/Debug.h"

// The reference stays valid while other levels are added, since map entries don't move, but not
// past `Clear`.
const PixelColorData& PixelColorDataManager::Get(int nLevel_) {
    auto found = _dicPixelColorData.find(nLevel_);
    if (found == _dicPixelColorData.end()) {
        found = _dicPixelColorData.emplace(nLevel_, Load(nLevel_)).first;
    }
    return found->second;
}

PixelColorData PixelColorDataManager::Load(int nLevel_) {
    const std::string name = std::to_string(nLevel_);
    const std::optional<std::string> text = JsonManager::Instance()->LoadText(name, true);
    if (!text) {
        Debug::LogError(name + " json is null");
        return {};
    }
    std::optional<PixelColorData> data = Parse(*text);
    if (!data) {
        Debug::LogError(name + ".json  Parse error[" + JsonManager::JSON_CHECKER_URL + "]");
        return {};
    }
    return std::move(*data);
}

std::optional<PixelColorData> PixelColorDataManager::Parse(const std::string& strText_) {
    std::string error;
    const std::optional<LevelColorData> level = LevelColorData::Parse(strText_, error);
    if (!level) {
        Debug::LogError(error);
        return std::nullopt;
    }
    PixelColorData data;
    data.w = level->width;
    data.h = level->height;
    data.colors.reserve(level->colors.size());
    for (const eng::Color32 cell : level->colors) {
        // Bytes become 0 to 1, which `IsOpaque` then rounds: alpha 128 gives 0.502 and counts as a
        // pixel, 127 gives 0.498 and doesn't.
        data.colors.push_back({cell.r / 255.0f, cell.g / 255.0f, cell.b / 255.0f, cell.a / 255.0f});
    }
    return data;
}
