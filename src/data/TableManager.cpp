#include "data/TableManager.h"

#include "data/JsonManager.h"
#include "frame/Debug.h"

#include <map>
#include <unordered_set>
#include <utility>

namespace {

using Fault = TableChecks::Fault;

// Calls `visit_` with std::integral_constant<std::size_t, I> for every table I, in load order.
template <typename Visit> void ForEachTable(Visit&& visit_) {
    [&visit_]<std::size_t... I>(std::index_sequence<I...>) {
        (visit_(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<TableManager::Tables>>{});
}

template <std::size_t I> using TableAt = std::tuple_element_t<I, TableManager::Tables>;

// The table's text parsed and its rows checked; none with the fault otherwise.
template <typename T>
std::optional<nlohmann::json> ReadTable(const TableManager::TextSource& read_, Fault& fault_) {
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

} // namespace

std::vector<TableChecks::Fault> TableManager::ReadAll(const TextSource& read_, ParsedTables& parsed_) {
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
        using T = TableAt<index_>;
        if (!faults[index_]) {
            faults[index_] = TableChecks::CheckReferences(parsed_[index_], T::Shape(), exists);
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

std::vector<std::string> TableManager::TableNames() {
    std::vector<std::string> names;
    ForEachTable([&names](auto index_) { names.push_back(TableAt<index_>::AssetName()); });
    return names;
}

std::vector<TableChecks::Fault> TableManager::Check(const TextSource& read_) {
    ParsedTables parsed;
    return ReadAll(read_, parsed);
}

void TableManager::LoadAllData(DelegateLoadComplete del_) {
    if (_bLoadComplete) {
        return;
    }
    delegateLoadComplete = std::move(del_);
    _strFailedTable.clear();
    _strFailureReason.clear();

    // The JSON manager releases each text asset as soon as it is read: only the rows stay in memory.
    ParsedTables parsed;
    const std::vector<Fault> faults = ReadAll(
        [](const std::string& strAssetName_) {
            return JsonManager::Instance()->LoadText(strAssetName_, false);
        },
        parsed);
    for (const Fault& fault : faults) {
        Debug::LogError("data table " + fault.Describe());
    }
    if (!faults.empty()) {
        Fail(faults.front());
        return;
    }
    auto tables = std::make_unique<Tables>();
    ForEachTable([&](auto index_) {
        auto& table = std::get<index_>(*tables);
        parsed[index_].get_to(table);
        table.Reflection();
    });
    Link(*tables);
    _tables = std::move(tables);
    OnComplete();
}

void TableManager::Link(Tables& tables_) {
    std::get<Table_shop>(tables_).SetReference(std::get<TableOf<Table_stringtableRow>>(tables_));
}

void TableManager::OnComplete() {
    if (!delegateLoadComplete) {
        return;
    }
    _bLoadComplete = true;
    const DelegateLoadComplete complete = std::exchange(delegateLoadComplete, nullptr);
    complete(true);
}

void TableManager::Fail(const TableChecks::Fault& fault_) {
    _strFailedTable = fault_.table;
    _strFailureReason = fault_.Describe();
    if (const DelegateLoadComplete complete = std::exchange(delegateLoadComplete, nullptr)) {
        complete(false);
    }
}
