#pragma once

#include "data/Table_Rows.h"
#include "data/Table_stringtableRow.h"

/// Every text of the game in the nine interface languages.
class Table_stringtable : public Table_Rows<Table_stringtableRow> {
public:
    [[nodiscard]] const std::vector<Table_stringtableRow>& liststringtableRow() const { return list(); }
    [[nodiscard]] const std::unordered_map<int, const Table_stringtableRow*>& dicstringtableRow() const {
        return dic();
    }
};
