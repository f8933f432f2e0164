#include "tools/content/LevelColorWriter.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tools {

namespace {

constexpr const char* kModule = "tools.LevelColorWriter";

} // namespace

std::string LevelColorWriter::FormatChannel(std::uint8_t value) {
    if (value == 0) {
        return "0";
    }
    if (value == 255) {
        return "1";
    }
    // Seven significant digits keep every byte distinct when the game reads the float back.
    char text[16];
    std::snprintf(text, sizeof text, "%.7g", value / 255.0);
    return text;
}

std::string LevelColorWriter::ToJson(const PixelMap& map) {
    // Ordered so the members read w, h, pixels and r, g, b, a like the files the game was made for.
    nlohmann::ordered_json pixels = nlohmann::ordered_json::array();
    for (const eng::Color32 c : map.Cells()) {
        pixels.push_back({{"r", FormatChannel(c.r)},
                          {"g", FormatChannel(c.g)},
                          {"b", FormatChannel(c.b)},
                          {"a", FormatChannel(c.a)}});
    }
    nlohmann::ordered_json root;
    root["w"] = map.Width();
    root["h"] = map.Height();
    root["pixels"] = std::move(pixels);
    return root.dump();
}

bool LevelColorWriter::WriteFile(const PixelMap& map, const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    if (error) {
        eng::Log::Error(kModule, path + ": cannot write: " + error.message());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        eng::Log::Error(kModule, path + ": cannot write: " + std::strerror(errno));
        return false;
    }
    out << ToJson(map);
    out.close();
    if (!out) {
        eng::Log::Error(kModule, path + ": cannot write: " + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace tools
