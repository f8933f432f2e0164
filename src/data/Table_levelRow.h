#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

/// The tuning of one level (levels are numbered from 1).
struct Table_levelRow {
    static constexpr std::string_view TABLE_NAME = "level";

    int id = 0;
    /// Seconds of play time granted per pixel of the group being played.
    float seconds_per_pixel = 0.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_levelRow, id, seconds_per_pixel)
