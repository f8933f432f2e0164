#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

/// One global setting.
struct Table_configRow {
    static constexpr std::string_view TABLE_NAME = "config";
    /// The target frame rate of the application, set right after the tables load.
    static constexpr int TARGET_FRAME = 1;

    int id = 0;
    int value = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_configRow, id, value)
