#include "game/PixelColorDataManager.h"

#include "data/JsonManager.h"
#include "frame/Debug.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace {

float Channel(const nlohmann::json& entry_, const char* strName_) {
    const std::string& text = entry_.at(strName_).get_ref<const std::string&>();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("channel " + std::string(strName_) + " is not a number: " + text);
    }
    return value;
}

} // namespace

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
    try {
        const nlohmann::json root = nlohmann::json::parse(strText_);
        PixelColorData data;
        data.w = root.at("w").get<int>();
        data.h = root.at("h").get<int>();
        const nlohmann::json& pixels = root.at("pixels");
        if (data.w < 0 || data.h < 0 || pixels.size() != static_cast<std::size_t>(data.w * data.h)) {
            return std::nullopt;
        }
        data.colors.reserve(pixels.size());
        for (const nlohmann::json& entry : pixels) {
            data.colors.push_back(
                {Channel(entry, "r"), Channel(entry, "g"), Channel(entry, "b"), Channel(entry, "a")});
        }
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
