/*
 * Gives the config table's rows and id map names of their own, forwarding to Table_Rows without
 * adding state.
 */
#pragma once

#include "data/Table_Rows.h"
#include "data/Table_configRow.h"

/// The global settings.
class Table_config : public Table_Rows<Table_configRow> {
public:
    [[nodiscard]] const std::vector<Table_configRow>& listconfigRow() const { return list(); }
    [[nodiscard]] const std::unordered_map<int, const Table_configRow*>& dicconfigRow() const {
        return dic();
    }
};
