#pragma once

#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

/// One global setting.
struct Table_configRow {
    static constexpr std::string_view TABLE_NAME = "config";
    /// The target frame rate of the application, set right after the tables load.
    static constexpr int TARGET_FRAME = 1;
    static constexpr std::array FIELDS{TableField{"id", TableField::E_Kind::COUNT},
                                       TableField{"value", TableField::E_Kind::INTEGER}};

    int id = 0;
    int value = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_configRow, id, value)
