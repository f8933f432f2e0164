/*
 * Reads a pack's price text through the link `Table_shop::SetReference` sets.
 */
#include "data/Table_shopRow.h"

#include "data/Table_stringtableRow.h"

std::string Table_shopRow::GetPriceCash() const {
    return price_cash_aos_ref ? price_cash_aos_ref->GetLocalString() : std::string();
}
