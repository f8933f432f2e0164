/*
 * Gives the shared row container level-specific accessor names; both forward to the base class, so
 * no state is added.
 */
#pragma once

#include "data/Table_Rows.h"
#include "data/Table_levelRow.h"

/// The per-level tuning.
class Table_level : public Table_Rows<Table_levelRow> {
public:
    [[nodiscard]] const std::vector<Table_levelRow>& listlevelRow() const { return list(); }
    [[nodiscard]] const std::unordered_map<int, const Table_levelRow*>& diclevelRow() const { return dic(); }
};
