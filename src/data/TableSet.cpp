#include "data/TableSet.h"

#include <array>
#include <map>
#include <unordered_set>
#include <utility>

namespace {

using Fault = TableChecks::Fault;
constexpr std::size_t TABLE_COUNT = std::tuple_size_v<TableSet::Tables>;
using ParsedTables = std::array<nlohmann::json, TABLE_COUNT>;

// Calls `visit_` with std::integral_constant<std::size_t, I> for every table I, in load order.
template <typename Visit> void ForEachTable(Visit&& visit_) {
    [&visit_]<std::size_t... I>(std::index_sequence<I...>) {
        (visit_(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<TABLE_COUNT>{});
}

template <std::size_t I> using TableAt = std::tuple_element_t<I, TableSet::Tables>;

// The table's text parsed and its rows checked; none with the fault otherwise.
template <typename T>
std::optional<nlohmann::json> ReadTable(const TableSet::TextSource& read_, Fault& fault_) {
    const std::optional<std::string> text = read_(T::AssetName());
    if (!text) {
        fault_ = {T::AssetName(), "", "the text is missing"};
        return std::nullopt;
    }
    std::optional<nlohmann::json> parsed = TableChecks::Parse(T::AssetName(), *text, fault_);
    if (!parsed) {
        return std::nullopt;
    }
    if (std::optional<Fault> rowFault = TableChecks::CheckRows(*parsed, T::Shape())) {
        fault_ = std::move(*rowFault);
        return std::nullopt;
    }
    return parsed;
}

// Reads and checks every table into `parsed_`; the first fault of each table that fails, in load order.
std::vector<Fault> ReadAll(const TableSet::TextSource& read_, ParsedTables& parsed_) {
    std::array<std::optional<Fault>, TABLE_COUNT> faults;
    // The ids of every table whose rows passed: what the references of the others may name.
    std::map<std::string, std::unordered_set<int>, std::less<>> ids;
    ForEachTable([&](auto index_) {
        using T = TableAt<index_>;
        Fault fault;
        if (std::optional<nlohmann::json> parsed = ReadTable<T>(read_, fault)) {
            auto& tableIds = ids[T::AssetName()];
            for (const nlohmann::json& row : parsed->at(T::ListMember())) {
                tableIds.insert(row.at("id").template get<int>());
            }
            parsed_[index_] = std::move(*parsed);
        } else {
            faults[index_] = std::move(fault);
        }
    });
    // A reference into a table that failed is not reported again: that table's own fault is.
    const TableChecks::RowExists exists = [&ids](std::string_view strTable_, int id_) {
        const auto table = ids.find(strTable_);
        return table == ids.end() || table->second.contains(id_);
    };
    ForEachTable([&](auto index_) {
        if (!faults[index_]) {
            faults[index_] = TableChecks::CheckReferences(parsed_[index_], TableAt<index_>::Shape(), exists);
        }
    });
    std::vector<Fault> found;
    for (std::optional<Fault>& fault : faults) {
        if (fault) {
            found.push_back(std::move(*fault));
        }
    }
    return found;
}

} // namespace

std::vector<std::string> TableSet::Names() {
    std::vector<std::string> names;
    ForEachTable([&names](auto index_) { names.push_back(TableAt<index_>::AssetName()); });
    return names;
}

std::vector<TableChecks::Fault> TableSet::Check(const TextSource& read_) {
    ParsedTables parsed;
    return ReadAll(read_, parsed);
}

std::vector<TableChecks::Fault> TableSet::Load(const TextSource& read_, Tables& tables_) {
    ParsedTables parsed;
    std::vector<Fault> faults = ReadAll(read_, parsed);
    if (faults.empty()) {
        ForEachTable([&](auto index_) {
            auto& table = std::get<index_>(tables_);
            parsed[index_].get_to(table);
            table.Reflection();
        });
    }
    return faults;
}
