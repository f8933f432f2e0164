#pragma once

#include "data/TableChecks.h"
#include "data/Table_Rows.h"
#include "data/Table_configRow.h"
#include "data/Table_levelRow.h"
#include "data/Table_shop.h"
#include "data/Table_skinRow.h"
#include "data/Table_stringtableRow.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

/// Which data tables the game has, and how a set of their texts becomes tables: every text read, checked
/// (`TableChecks`) and only then turned into rows. The game's `TableManager` loads through here, and the
/// content tool checks its sources through here, so both hold tables to the same rules.
class TableSet {
public:
    /// Every data table, in load order. A table is the `Table_Rows` of its row type, or a class of its own
    /// where its rows link to rows of other tables (the shop's price texts, linked by `TableManager`).
    using Tables = std::tuple<Table_Rows<Table_configRow>, Table_Rows<Table_levelRow>, Table_shop,
                              Table_Rows<Table_stringtableRow>, Table_Rows<Table_skinRow>>;
    /// The text of a table by its asset name; none when there is no such text.
    using TextSource = std::function<std::optional<std::string>(const std::string& strAssetName_)>;

    /// The asset names of every table, in load order.
    [[nodiscard]] static std::vector<std::string> Names();
    /// The first fault of every table whose text `read_` gives wrong or not at all, in load order; empty
    /// when every table would load.
    [[nodiscard]] static std::vector<TableChecks::Fault> Check(const TextSource& read_);
    /// Reads every table into `tables_` (rows and id maps) when none has a fault; otherwise leaves
    /// `tables_` as it was and gives the faults as `Check` does.
    [[nodiscard]] static std::vector<TableChecks::Fault> Load(const TextSource& read_, Tables& tables_);
};
