#include "data/TableManager.h"

#include "data/JsonManager.h"

namespace {

// Reads one table into `table_`; false (logged) when its text is missing or does not parse. The JSON
// manager releases the text asset as soon as it is parsed: only the rows stay in memory.
template <typename T> bool Read(T& table_) {
    std::optional<T> read = JsonManager::Instance()->Load<T>(T::AssetName());
    if (!read) {
        return false;
    }
    table_ = std::move(*read);
    return true;
}

// Reads every table, so that the log names each broken one; the asset name of the first that failed, or
// empty.
std::string ReadAll(TableManager::Tables& tables_) {
    std::string failed;
    std::apply(
        [&failed](auto&... table_) {
            ((!Read(table_) && failed.empty() ? void(failed = table_.AssetName()) : void()), ...);
        },
        tables_);
    return failed;
}

// Builds the id maps in list order up to the first table whose ids repeat (logged); its asset name, or
// empty when every map is built.
std::string FirstRepeatedId(TableManager::Tables& tables_) {
    std::string repeated;
    std::apply(
        [&repeated](auto&... table_) {
            ((repeated.empty() && !table_.Reflection() ? void(repeated = table_.AssetName()) : void()), ...);
        },
        tables_);
    return repeated;
}

} // namespace

void TableManager::LoadAllData(DelegateLoadComplete del_) {
    if (_bLoadComplete) {
        return;
    }
    delegateLoadComplete = std::move(del_);
    _strFailedTable.clear();

    auto tables = std::make_unique<Tables>();
    if (const std::string failed = ReadAll(*tables); !failed.empty()) {
        Fail(failed);
        return;
    }
    if (const std::string repeated = FirstRepeatedId(*tables); !repeated.empty()) {
        Fail(repeated);
        return;
    }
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

void TableManager::Fail(const std::string& strTable_) {
    _strFailedTable = strTable_;
    if (const DelegateLoadComplete complete = std::exchange(delegateLoadComplete, nullptr)) {
        complete(false);
    }
}
