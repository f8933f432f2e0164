#pragma once

#include "data/Table_config.h"
#include "data/Table_level.h"
#include "data/Table_shop.h"
#include "data/Table_stringtable.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Loads the four data tables once (config, level, shop, string table) from the data bundles through the
/// JSON manager and answers lookups by id; nothing writes to the tables afterwards. Main thread only.
class TableManager : public SingletonForSceneObject<TableManager> {
public:
    /// The id that stands for "no row"; looking it up is silent.
    static constexpr int EMPTY = Table_Base::EMPTY;

    /// Completion of a load: true when all four tables loaded; false when one could not be read, did not
    /// parse or repeats an id (the log names the table), and the tables stay empty.
    using DelegateLoadComplete = std::function<void(bool bLoaded_)>;
    /// Loads the four tables and calls `del_` once with the outcome. Does nothing (and never calls `del_`)
    /// once a load has completed; after a failed load it may be called again.
    void LoadAllData(DelegateLoadComplete del_);
    /// The completion step on its own: marks the load complete and calls the kept callback once.
    void OnComplete();

    [[nodiscard]] bool isLoadComplete() const { return _bLoadComplete; }
    /// The asset name of the table that stopped the last failed load; empty otherwise.
    [[nodiscard]] const std::string& failedTable() const { return _strFailedTable; }

    /// The tables; null until loaded.
    [[nodiscard]] const Table_config* Getconfig() const { return config.get(); }
    [[nodiscard]] const Table_level* Getlevel() const { return level.get(); }
    [[nodiscard]] const Table_shop* Getshop() const { return shop.get(); }
    [[nodiscard]] const Table_stringtable* Getstringtable() const { return stringtable.get(); }

    /// The row with that id; null (logged with the call stack, except for `EMPTY`) when there is none.
    [[nodiscard]] const Table_configRow* GetconfigRow(int id_) const { return Find(config, id_); }
    [[nodiscard]] const Table_levelRow* GetlevelRow(int id_) const { return Find(level, id_); }
    [[nodiscard]] const Table_shopRow* GetshopRow(int id_) const { return Find(shop, id_); }
    [[nodiscard]] const Table_stringtableRow* GetstringtableRow(int id_) const {
        return Find(stringtable, id_);
    }

    /// A copy of every row in file order; empty before loading.
    [[nodiscard]] std::vector<Table_configRow> GetAllconfigRow() const { return All(config); }
    [[nodiscard]] std::vector<Table_levelRow> GetAlllevelRow() const { return All(level); }
    [[nodiscard]] std::vector<Table_shopRow> GetAllshopRow() const { return All(shop); }
    [[nodiscard]] std::vector<Table_stringtableRow> GetAllstringtableRow() const { return All(stringtable); }

    /// The kept completion of the pending load; empty otherwise.
    DelegateLoadComplete delegateLoadComplete;

private:
    /// Reads and parses one table; null (logged) when its text is missing or does not parse.
    template <typename Table> [[nodiscard]] static std::unique_ptr<Table> LoadData();
    /// Ends the pending load unsuccessfully: remembers the table and calls the completion with false.
    void Fail(const std::string& strTable_);

    template <typename Table>
    [[nodiscard]] static const typename Table::RowType* Find(const std::unique_ptr<Table>& table_, int id_) {
        if (!table_) {
            if (id_ != EMPTY) {
                Table_Base::LogMissingRow(Table::AssetName(), id_);
            }
            return nullptr;
        }
        return table_->Find(id_);
    }
    template <typename Table>
    [[nodiscard]] static std::vector<typename Table::RowType> All(const std::unique_ptr<Table>& table_) {
        return table_ ? table_->list() : std::vector<typename Table::RowType>{};
    }

    std::unique_ptr<Table_config> config;
    std::unique_ptr<Table_level> level;
    std::unique_ptr<Table_shop> shop;
    std::unique_ptr<Table_stringtable> stringtable;
    bool _bLoadComplete = false;
    std::string _strFailedTable;
};
