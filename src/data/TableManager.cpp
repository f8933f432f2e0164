#include "data/TableManager.h"

#include "data/JsonManager.h"
#include "frame/Debug.h"

#include <utility>

void TableManager::LoadAllData(DelegateLoadComplete del_) {
    if (_bLoadComplete) {
        return;
    }
    delegateLoadComplete = std::move(del_);
    _strFailedTable.clear();
    _strFailureReason.clear();

    // The JSON manager releases each text asset as soon as it is read: only the rows stay in memory.
    auto tables = std::make_unique<Tables>();
    const std::vector<TableChecks::Fault> faults = TableSet::Load(
        [](const std::string& strAssetName_) {
            return JsonManager::Instance()->LoadText(strAssetName_, false);
        },
        *tables);
    for (const TableChecks::Fault& fault : faults) {
        Debug::LogError("data table " + fault.Describe());
    }
    if (!faults.empty()) {
        Fail(faults.front());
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

void TableManager::Fail(const TableChecks::Fault& fault_) {
    _strFailedTable = fault_.table;
    _strFailureReason = fault_.Describe();
    if (const DelegateLoadComplete complete = std::exchange(delegateLoadComplete, nullptr)) {
        complete(false);
    }
}
