#pragma once

#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

/// The terms of one button skin: its price and its name. Its drawings are the art kit's, by the same
/// number.
struct Table_skinRow {
    static constexpr std::string_view TABLE_NAME = "skin";
    static constexpr std::array FIELDS{
        TableField{"id", TableField::E_Kind::COUNT}, TableField{"coin", TableField::E_Kind::COUNT},
        TableField{"name_id", TableField::E_Kind::ROW_OF, true, "stringtable"}};
    /// Skins are numbered from 0 (the plain buttons, owned from the first start) in file order.
    static constexpr int FIRST_ID = 0;
    static constexpr std::size_t MIN_ROWS = 1;

    /// Skin number; 0 is the plain buttons, owned from the first start.
    int id = 0;
    /// Price in coins.
    int coin = 0;
    /// String-table id of the skin's name.
    int name_id = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_skinRow, id, coin, name_id)
