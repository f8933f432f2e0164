/*
 * Resolves the two price ids of each shop row to rows of the string table, which keeps owning
 * them.
 */
#include "data/Table_shop.h"

#include "data/Table_stringtableRow.h"

void Table_shop::SetReference(const Table_Rows<Table_stringtableRow>& stringtable_) {
    for (Table_shopRow& row : mutableList()) {
        row.price_cash_aos_ref = stringtable_.Find(row.price_cash_aos);
        row.price_cash_ios_ref = stringtable_.Find(row.price_cash_ios);
    }
}
