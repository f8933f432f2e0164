#pragma once

#include "data/Table_Rows.h"
#include "data/Table_shopRow.h"

class Table_stringtable;

/// The coin packs of the shop.
class Table_shop : public Table_Rows<Table_shopRow> {
public:
    [[nodiscard]] const std::vector<Table_shopRow>& listshopRow() const { return list(); }
    [[nodiscard]] const std::unordered_map<int, const Table_shopRow*>& dicshopRow() const { return dic(); }

    /// Links every pack to its price rows; a price id without a row is logged and left unlinked.
    void SetReference(const Table_stringtable& stringtable_);
};
