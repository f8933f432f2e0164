#pragma once

#include "data/Table_Base.h"
#include "frame/Debug.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

/// The rows of one table in file order, with a map from id to row built after parsing. `Row` names its
/// table with `TABLE_NAME` ("config"), which gives the asset name, the JSON member ("listconfigRow") and
/// the names in error messages. Movable but not copyable: the map points into the list.
template <typename Row> class Table_Rows : public Table_Base {
public:
    using RowType = Row;

    Table_Rows() = default;
    Table_Rows(Table_Rows&&) noexcept = default;
    Table_Rows& operator=(Table_Rows&&) noexcept = default;
    Table_Rows(const Table_Rows&) = delete;
    Table_Rows& operator=(const Table_Rows&) = delete;

    /// Name of the text asset and of the table ("config").
    [[nodiscard]] static std::string AssetName() { return std::string(Row::TABLE_NAME); }
    /// The JSON member that holds the rows ("listconfigRow").
    [[nodiscard]] static std::string ListMember() { return "list" + AssetName() + "Row"; }

    /// Every row in file order.
    [[nodiscard]] const std::vector<Row>& list() const { return _list; }
    /// The rows by id (empty until `Reflection`).
    [[nodiscard]] const std::unordered_map<int, const Row*>& dic() const { return _dic; }

    /// Fills the list from the table's JSON; members that are not row fields are ignored and missing ones
    /// leave zero or empty. Throws nlohmann's exceptions on JSON that is not such a table.
    friend void from_json(const nlohmann::json& json_, Table_Rows& table_) {
        if (!json_.is_object()) {
            throw nlohmann::json::type_error::create(302, "a table is an object", &json_);
        }
        const auto rows = json_.find(ListMember());
        table_._list = rows == json_.end() ? std::vector<Row>{} : rows->template get<std::vector<Row>>();
        table_._dic.clear();
    }

    /// Builds the id map from the list; false (logged) at the first id that is already in it.
    [[nodiscard]] bool Reflection() {
        _dic.clear();
        for (const Row& row : _list) {
            if (!_dic.emplace(row.id, &row).second) {
                Debug::LogError("[" + AssetName() + "Row] class have same id = " + std::to_string(row.id));
                return false;
            }
        }
        return true;
    }

    /// The row with that id, or null: silent for `EMPTY`, logged with the call stack for any other id.
    [[nodiscard]] const Row* Find(int id_) const {
        if (const auto it = _dic.find(id_); it != _dic.end()) {
            return it->second;
        }
        if (id_ != EMPTY) {
            LogMissingRow(AssetName(), id_);
        }
        return nullptr;
    }

protected:
    [[nodiscard]] std::vector<Row>& mutableList() { return _list; }

private:
    std::vector<Row> _list;
    std::unordered_map<int, const Row*> _dic;
};
