#pragma once

#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

/// The tuning of one level (levels are numbered from 1).
struct Table_levelRow {
    static constexpr std::string_view TABLE_NAME = "level";
    static constexpr std::array FIELDS{TableField{"id", TableField::E_Kind::COUNT},
                                       TableField{"seconds_per_pixel", TableField::E_Kind::POSITIVE_NUMBER}};
    /// Levels are numbered from 1 in file order, and there is at least one.
    static constexpr int FIRST_ID = 1;
    static constexpr std::size_t MIN_ROWS = 1;

    int id = 0;
    /// Seconds of play time granted per pixel of the group being played.
    float seconds_per_pixel = 0.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_levelRow, id, seconds_per_pixel)
