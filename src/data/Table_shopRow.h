#pragma once

#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

struct Table_stringtableRow;

/// One coin pack of the shop.
struct Table_shopRow {
    static constexpr std::string_view TABLE_NAME = "shop";
    /// The five coin packs, in shop order.
    static constexpr int PRODUCT_1 = 0;
    static constexpr int PRODUCT_2 = 1;
    static constexpr int PRODUCT_3 = 2;
    static constexpr int PRODUCT_4 = 3;
    static constexpr int PRODUCT_5 = 4;
    static constexpr std::array FIELDS{
        TableField{"id", TableField::E_Kind::COUNT},
        TableField{"quantity", TableField::E_Kind::POSITIVE_COUNT},
        TableField{"price_cash_aos", TableField::E_Kind::ROW_OF, true, "stringtable"},
        TableField{"price_cash_ios", TableField::E_Kind::ROW_OF, true, "stringtable"}};

    int id = 0;
    /// Coins granted by the pack.
    int quantity = 0;
    /// String-table id of the pack's price text for the Android store.
    int price_cash_aos = 0;
    /// That row, linked after loading (owned by the string table; null when the id has no row).
    const Table_stringtableRow* price_cash_aos_ref = nullptr;
    /// String-table id of the price text for the iOS store.
    int price_cash_ios = 0;
    /// That row, linked after loading (owned by the string table; null when the id has no row).
    const Table_stringtableRow* price_cash_ios_ref = nullptr;

    /// The price text in the current language; the Android column serves every platform. Empty when the
    /// price row is missing.
    [[nodiscard]] std::string GetPriceCash() const;
};

// The links never come from the text.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_shopRow, id, quantity, price_cash_aos, price_cash_ios)
