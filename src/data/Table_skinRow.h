#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

/// The terms of one button skin: its price and its name. Its drawings are the art kit's, by the same
/// number.
struct Table_skinRow {
    static constexpr std::string_view TABLE_NAME = "skin";

    /// Skin number; 0 is the plain buttons, owned from the first start.
    int id = 0;
    /// Price in coins.
    int coin = 0;
    /// String-table id of the skin's name.
    int name_id = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_skinRow, id, coin, name_id)
