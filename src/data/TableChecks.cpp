/*
 * Turns the text of one data table into JSON and finds the first fault in it, in three steps that
 * pass no hidden state between them. Parse reads the text under a size and a depth limit,
 * CheckRows holds the result to its Shape, and CheckReferences asks the caller whether the rows it
 * names exist. The order matters: CheckReferences reads the list and its ids without testing them
 * again, relying on CheckRows having passed. Faults come back as values naming table, row and
 * reason, and checking stops at the first.
 */
#include "data/TableChecks.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

using Json = nlohmann::json;
using Kind = TableField::E_Kind;

// Counted in bytes of the dumped JSON, so the quotes around a text count too; the ellipsis comes
// on top.
constexpr std::size_t MAX_SHOWN_VALUE = 40;

// A value as the message shows it: short, and safe whatever bytes a text holds.
std::string Shown(const Json& value) {
    // The default handler throws on invalid UTF-8; with replace, such bytes become a substitute
    // character and the message can still be built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MAX_SHOWN_VALUE) {
        text = text.substr(0, MAX_SHOWN_VALUE) + "…";
    }
    return text;
}

// The int a whole number holds; none for anything else (true, 1.5, 1e30, a number past an int).
std::optional<int> WholeNumber(const Json& value) {
    // Unsigned goes first because is_number_integer is true for unsigned values as well. Read as
    // signed, 18446744073709551615 would turn into -1 and pass as an int.
    if (value.is_number_unsigned()) {
        const auto number = value.get<Json::number_unsigned_t>();
        return number <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<Json::number_integer_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    // Numbers stored as floating point end here even when their value is whole, so 7.0 and 1e3 are
    // refused.
    return std::nullopt;
}

// Why a present member is not what its field wants; empty when it is.
std::string KindFault(const TableField& field, const Json& value) {
    const std::string shown = std::string(field.name) + " is " + Shown(value);
    const std::optional<int> whole = WholeNumber(value);
    switch (field.kind) {
    case Kind::INTEGER:
    // Only the form of the id is checked here; whether the row exists is left to CheckReferences,
    // which needs the other tables' ids.
    case Kind::ROW_OF:
        return whole ? "" : shown + ", not a whole number that fits an int";
    case Kind::COUNT:
        return whole && *whole >= 0 ? "" : shown + ", not a whole number from 0";
    case Kind::POSITIVE_COUNT:
        return whole && *whole >= 1 ? "" : shown + ", not a whole number from 1";
    case Kind::POSITIVE_NUMBER: {
        // is_number must come first, since get<double> throws on a text. The upper bound refuses a
        // value such as 1e39, which a double holds but a float does not.
        const bool positive = value.is_number() && value.get<double>() > 0.0 &&
                              value.get<double>() <= std::numeric_limits<float>::max();
        return positive ? "" : shown + ", not a number above 0";
    }
    case Kind::TEXT:
        return value.is_string() ? "" : shown + ", not a text";
    case Kind::FILLED_TEXT:
        if (!value.is_string()) {
            return shown + ", not a text";
        }
        return value.get_ref<const std::string&>().empty() ? std::string(field.name) + " is empty" : "";
    // A field left at its default kind refuses whatever value the row holds for it.
    case Kind::NONE:
        break;
    }
    return shown + ", a member of no known kind";
}

// Positions count from 1, so index 2 with id 7 gives "row 3 (id 7)". An id that is missing or not
// an int is left out, which lets a row refused for its id still be named.
std::string RowName(std::size_t index, const Json& row) {
    std::string name = "row " + std::to_string(index + 1);
    const auto id = row.find("id");
    if (id != row.end()) {
        if (const std::optional<int> number = WholeNumber(*id)) {
            name += " (id " + std::to_string(*number) + ")";
        }
    }
    return name;
}

// The first fault of one row object.
std::string RowFault(const Json& row, std::span<const TableField> fields) {
    for (const TableField& field : fields) {
        // A member that is present as null does not count as missing: it goes on to KindFault,
        // which refuses it even for an optional field.
        const auto member = row.find(field.name);
        if (member == row.end()) {
            if (field.required) {
                return std::string(field.name) + " is missing";
            }
            continue;
        }
        if (std::string fault = KindFault(field, *member); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

} // namespace

// A fault of the whole table has no row part: "level: the text is not a JSON object".
std::string TableChecks::Fault::Describe() const {
    return table + (row.empty() ? "" : ", " + row) + ": " + reason;
}

std::string TableChecks::ListMember(std::string_view strTable_) {
    return "list" + std::string(strTable_) + "Row";
}

std::optional<nlohmann::json> TableChecks::Parse(std::string_view strTable_, std::string_view strText_,
                                                 Fault& fault_) {
    // The failures below fill in only the reason. After a success the table name stays set, so the
    // returned optional tells the outcome, not the fault.
    fault_ = {std::string(strTable_), "", ""};
    if (strText_.size() > MAX_TEXT_SIZE) {
        fault_.reason = "the text has " + std::to_string(strText_.size()) + " bytes, more than the " +
                        std::to_string(MAX_TEXT_SIZE) + " a table may have";
        return std::nullopt;
    }
    // The callback drops anything nested too deep before it is built, so no deep value is ever made,
    // copied or converted; the parser itself keeps its own stack.
    bool bTooDeep = false;
    // The depth is 0 at the outermost object, so the members of a row are at 3. The flag stays set
    // once raised, and everything after that is dropped too.
    const Json::parser_callback_t depthLimit = [&bTooDeep](int depth_, Json::parse_event_t, Json&) {
        bTooDeep = bTooDeep || depth_ > MAX_DEPTH;
        return !bTooDeep;
    };
    try {
        Json parsed = Json::parse(strText_, depthLimit);
        // Dropping values does not stop the parser, which still runs to the end of the text. The
        // flag therefore has to be tested before the result is used, and a later syntax error is
        // reported instead of the depth.
        if (bTooDeep) {
            fault_.reason = "the text nests deeper than " + std::to_string(MAX_DEPTH) + " levels";
            return std::nullopt;
        }
        return parsed;
    } catch (const Json::parse_error& error) {
        // The parser's own message quotes the text; the byte is enough to find the fault.
        fault_.reason = "not JSON (syntax error at byte " + std::to_string(error.byte) + ")";
        return std::nullopt;
    } catch (const Json::out_of_range&) {
        // A number past what a double holds ("1e3060").
        fault_.reason = "not JSON (a number too large to read)";
        return std::nullopt;
    }
}

std::optional<TableChecks::Fault> TableChecks::CheckRows(const nlohmann::json& table_, const Shape& shape_) {
    const std::string table(shape_.table);
    const std::string listMember = ListMember(shape_.table);
    if (!table_.is_object()) {
        return Fault{table, "", "the text is not a JSON object"};
    }
    const auto rows = table_.find(listMember);
    if (rows == table_.end() || !rows->is_array()) {
        return Fault{table, "",
                     rows == table_.end() ? "no member " + listMember : listMember + " is not a list"};
    }
    std::unordered_set<int> ids;
    for (std::size_t index = 0; index < rows->size(); ++index) {
        const Json& row = (*rows)[index];
        if (!row.is_object()) {
            return Fault{table, "row " + std::to_string(index + 1),
                         "the row is " + Shown(row) + ", not an object"};
        }
        // Runs before the id test, so an id listed among the fields gets the more exact message of
        // its kind.
        if (std::string fault = RowFault(row, shape_.fields); !fault.empty()) {
            return Fault{table, RowName(index, row), std::move(fault)};
        }
        const auto id = row.find("id");
        const std::optional<int> whole = id == row.end() ? std::nullopt : WholeNumber(*id);
        // Holds even when the shape lists no id field: past this point the row has an id that fits
        // an int.
        if (!whole) {
            return Fault{table, RowName(index, row), "the row has no whole-number id"};
        }
        const int number = *whole;
        // Tested before the numbering, so with ids 1, 2, 2 the third row is reported as a repeat
        // and not as out of order.
        if (!ids.insert(number).second) {
            return Fault{table, RowName(index, row), "another row has the id " + std::to_string(number)};
        }
        // With firstId 1, the row at index 2 must have id 3; ids 1, 2, 4 fail at "row 3 (id 4)".
        if (shape_.firstId && number != *shape_.firstId + static_cast<int>(index)) {
            return Fault{table, RowName(index, row),
                         "the rows are numbered from " + std::to_string(*shape_.firstId) +
                             " in file order, so this row's id must be " +
                             std::to_string(*shape_.firstId + static_cast<int>(index))};
        }
    }
    // Comes last, so a faulty row is reported ahead of a short table. With minRows at 0 an empty
    // list passes.
    if (rows->size() < shape_.minRows) {
        return Fault{table, "",
                     "the table has " + std::to_string(rows->size()) + " rows; it needs at least " +
                         std::to_string(shape_.minRows)};
    }
    return std::nullopt;
}

std::optional<TableChecks::Fault>
TableChecks::CheckReferences(const nlohmann::json& table_, const Shape& shape_, const RowExists& exists_) {
    const Json& rows = table_.at(ListMember(shape_.table));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Json& row = rows[index];
        for (const TableField& field : shape_.fields) {
            const auto member = row.find(field.name);
            // After CheckRows only an optional member can be missing here, and one left out refers
            // to nothing.
            if (field.kind != Kind::ROW_OF || member == row.end()) {
                continue;
            }
            // Dereferenced untested because CheckRows has already refused a ROW_OF value that is
            // not an int. No id is exempt, so a negative one is looked up as well.
            const int id = *WholeNumber(*member);
            if (!exists_(field.table, id)) {
                return Fault{std::string(shape_.table), RowName(index, row),
                             std::string(field.name) + " names the " + std::string(field.table) + " row " +
                                 std::to_string(id) + ", which does not exist"};
            }
        }
    }
    return std::nullopt;
}
