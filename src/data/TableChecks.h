#pragma once

#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The checks a data table's text must pass before the game uses it: one set, run by the game's loader
/// (`TableManager`) at boot and by `glintra-content build` before a table can ship. A table is a JSON
/// object whose member "list<NAME>Row" is a list of row objects; each row holds its fields as
/// `TableField`s say.
class TableChecks {
public:
    /// Deepest nesting a table text may have (a table needs three: the text, its list, a row).
    static constexpr int MAX_DEPTH = 8;
    /// Largest table text read, in bytes.
    static constexpr std::size_t MAX_TEXT_SIZE = 4 * 1024 * 1024;

    /// What is wrong with a table, and where.
    struct Fault {
        /// The table ("level").
        std::string table;
        /// The row ("row 3 (id 7)"), or empty when the fault is the table's as a whole.
        std::string row;
        std::string reason;

        /// "level, row 3 (id 7): seconds_per_pixel is -0.5, not a number above 0".
        [[nodiscard]] std::string Describe() const;
    };

    /// What the rows of one table must be.
    struct Shape {
        /// The table's name ("level"); its rows are the member "list" + name + "Row".
        std::string_view table;
        std::span<const TableField> fields;
        /// When set, the ids run from it in file order (levels 1, 2, 3 …).
        std::optional<int> firstId;
        /// Fewest rows the table may have.
        std::size_t minRows = 0;
    };

    /// True when the table named has a row with that id.
    using RowExists = std::function<bool(std::string_view strTable_, int id_)>;

    /// The table's text as JSON; none with the fault when it is too long, not JSON or nested deeper than
    /// `MAX_DEPTH` (no deeper value is ever built).
    [[nodiscard]] static std::optional<nlohmann::json> Parse(std::string_view strTable_,
                                                             std::string_view strText_, Fault& fault_);
    /// The first way a parsed table breaks its shape: no row list, a row that is not an object, a field
    /// missing or of the wrong kind, a repeated id, ids out of order, too few rows.
    [[nodiscard]] static std::optional<Fault> CheckRows(const nlohmann::json& table_, const Shape& shape_);
    /// The first row whose ROW_OF field names a row its table lacks. Needs rows that passed `CheckRows`.
    [[nodiscard]] static std::optional<Fault> CheckReferences(const nlohmann::json& table_,
                                                              const Shape& shape_, const RowExists& exists_);
    /// The member of a table's text that holds its rows: "list" + table + "Row".
    [[nodiscard]] static std::string ListMember(std::string_view strTable_);
};
