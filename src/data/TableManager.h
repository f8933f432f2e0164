#pragma once

#include "data/Table_Rows.h"
#include "data/Table_configRow.h"
#include "data/Table_levelRow.h"
#include "data/Table_shop.h"
#include "data/Table_skinRow.h"
#include "data/Table_stringtableRow.h"
#include "frame/SingletonForSceneObject.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace table_list {

template <typename Row, typename List> struct IndexOfRow;
/// The place in a list of tables of the one table whose rows are `Row`.
template <typename Row, typename... Listed> struct IndexOfRow<Row, std::tuple<Listed...>> {
    static constexpr std::array<bool, sizeof...(Listed)> MATCHES{
        std::is_same_v<Row, typename Listed::RowType>...};
    static_assert(std::count(MATCHES.begin(), MATCHES.end(), true) == 1,
                  "the row type must have exactly one table in TableManager::Tables");
    static constexpr std::size_t VALUE =
        static_cast<std::size_t>(std::find(MATCHES.begin(), MATCHES.end(), true) - MATCHES.begin());
};

} // namespace table_list

/// Loads the data tables once from the data bundles through the JSON manager and answers lookups by row
/// type and id; nothing writes to the tables afterwards. Main thread only.
class TableManager : public SingletonForSceneObject<TableManager> {
public:
    /// Every data table, in load order. A table is the `Table_Rows` of its row type, or a class of its own
    /// where its rows link to rows of other tables (the shop's price texts, linked in `Link`).
    using Tables = std::tuple<Table_Rows<Table_configRow>, Table_Rows<Table_levelRow>, Table_shop,
                              Table_Rows<Table_stringtableRow>, Table_Rows<Table_skinRow>>;
    /// The table that holds rows of type `Row`.
    template <typename Row>
    using TableOf = std::tuple_element_t<table_list::IndexOfRow<Row, Tables>::VALUE, Tables>;

    /// The id that stands for "no row"; looking it up is silent.
    static constexpr int EMPTY = Table_Base::EMPTY;

    /// Completion of a load: true when every table loaded; false when one could not be read, did not
    /// parse or repeats an id (the log names the table), and no table is published.
    using DelegateLoadComplete = std::function<void(bool bLoaded_)>;
    /// Loads every table and calls `del_` once with the outcome. Does nothing (and never calls `del_`)
    /// once a load has completed; after a failed load it may be called again.
    void LoadAllData(DelegateLoadComplete del_);
    /// The completion step on its own: marks the load complete and calls the kept callback once.
    void OnComplete();

    [[nodiscard]] bool isLoadComplete() const { return _bLoadComplete; }
    /// The asset name of the table that stopped the last failed load; empty otherwise.
    [[nodiscard]] const std::string& failedTable() const { return _strFailedTable; }

    /// The table of `Row` rows; null until loaded.
    template <typename Row> [[nodiscard]] const TableOf<Row>* Table() const {
        return _tables ? &std::get<TableOf<Row>>(*_tables) : nullptr;
    }

    /// The row with that id; null when there is none, logged with the call stack unless the id is `EMPTY`.
    template <typename Row> [[nodiscard]] const Row* Get(int id_) const {
        if (const auto* table = Table<Row>()) {
            return table->Find(id_);
        }
        if (id_ != EMPTY) {
            Table_Base::LogMissingRow(std::string(Row::TABLE_NAME), id_);
        }
        return nullptr;
    }

    /// Every row in file order; empty until loaded.
    template <typename Row> [[nodiscard]] const std::vector<Row>& All() const {
        static const std::vector<Row> NONE;
        const auto* table = Table<Row>();
        return table ? table->list() : NONE;
    }

    /// The kept completion of the pending load; empty otherwise.
    DelegateLoadComplete delegateLoadComplete;

private:
    /// Points rows at the rows of other tables they name, once every id map is built.
    static void Link(Tables& tables_);
    /// Ends the pending load unsuccessfully: remembers the table and calls the completion with false.
    void Fail(const std::string& strTable_);

    std::unique_ptr<Tables> _tables;
    bool _bLoadComplete = false;
    std::string _strFailedTable;
};
