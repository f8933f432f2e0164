#pragma once

#include "data/TableChecks.h"
#include "data/Table_Base.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

/// The rows of one table in file order, with a map from id to row built after parsing. `Row` names its
/// table with `TABLE_NAME` ("config"), which gives the asset name, the JSON member ("listconfigRow") and
/// the names in error messages, and says what its text must hold with `FIELDS` (and, when its ids run in
/// file order, `FIRST_ID`; when it may not be short, `MIN_ROWS`). Movable but not copyable: the map points
/// into the list.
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
    [[nodiscard]] static std::string ListMember() { return TableChecks::ListMember(Row::TABLE_NAME); }
    /// What the table's text must hold, for `TableChecks`.
    [[nodiscard]] static TableChecks::Shape Shape() {
        TableChecks::Shape shape;
        shape.table = Row::TABLE_NAME;
        shape.fields = Row::FIELDS;
        if constexpr (requires { Row::FIRST_ID; }) {
            shape.firstId = Row::FIRST_ID;
        }
        if constexpr (requires { Row::MIN_ROWS; }) {
            shape.minRows = Row::MIN_ROWS;
        }
        return shape;
    }

    /// Every row in file order.
    [[nodiscard]] const std::vector<Row>& list() const { return _list; }
    /// The rows by id (empty until `Reflection`).
    [[nodiscard]] const std::unordered_map<int, const Row*>& dic() const { return _dic; }

    /// Fills the list from the table's JSON, which has passed `TableChecks::CheckRows` with `Shape()`;
    /// members that are not row fields are ignored and missing optional ones leave zero or empty. Throws
    /// nlohmann's exceptions on JSON that is not such a table.
    friend void from_json(const nlohmann::json& json_, Table_Rows& table_) {
        if (!json_.is_object()) {
            throw nlohmann::json::type_error::create(302, "a table is an object", &json_);
        }
        const auto rows = json_.find(ListMember());
        table_._list = rows == json_.end() ? std::vector<Row>{} : rows->template get<std::vector<Row>>();
        table_._dic.clear();
    }

    /// Builds the id map from the list (whose ids the checks found distinct).
    void Reflection() {
        _dic.clear();
        for (const Row& row : _list) {
            _dic.emplace(row.id, &row);
        }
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
