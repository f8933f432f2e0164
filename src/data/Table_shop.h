#pragma once

#include "data/Table_Rows.h"
#include "data/Table_shopRow.h"

/// The coin packs of the shop, whose rows link to their price texts.
class Table_shop : public Table_Rows<Table_shopRow> {
public:
    /// Links every pack to its price rows; a price id without a row is logged and left unlinked.
    void SetReference(const Table_Rows<Table_stringtableRow>& stringtable_);
};
