#include "data/TableManager.h"

#include "data/JsonManager.h"

namespace {

// The asset name of the first table that is missing, or empty when all are there.
template <typename... Tables> std::string FirstMissing(const std::unique_ptr<Tables>&... tables) {
    std::string missing;
    ((missing.empty() && !tables ? void(missing = Tables::AssetName()) : void()), ...);
    return missing;
}

// The asset name of the first table whose ids repeat (logged), or empty when every map is built.
template <typename... Tables> std::string FirstRepeatedId(Tables&... tables) {
    std::string repeated;
    ((repeated.empty() && !tables.Reflection() ? void(repeated = Tables::AssetName()) : void()), ...);
    return repeated;
}

} // namespace

template <typename Table> std::unique_ptr<Table> TableManager::LoadData() {
    // The JSON manager releases the text asset as soon as it is parsed: only the rows stay in memory.
    std::optional<Table> table = JsonManager::Instance()->Load<Table>(Table::AssetName());
    return table ? std::make_unique<Table>(std::move(*table)) : nullptr;
}

void TableManager::LoadAllData(DelegateLoadComplete del_) {
    if (_bLoadComplete) {
        return;
    }
    delegateLoadComplete = std::move(del_);
    _strFailedTable.clear();

    auto newConfig = LoadData<Table_config>();
    auto newLevel = LoadData<Table_level>();
    auto newShop = LoadData<Table_shop>();
    auto newStringtable = LoadData<Table_stringtable>();
    if (const std::string missing = FirstMissing(newConfig, newLevel, newShop, newStringtable);
        !missing.empty()) {
        Fail(missing);
        return;
    }
    if (const std::string repeated = FirstRepeatedId(*newConfig, *newLevel, *newShop, *newStringtable);
        !repeated.empty()) {
        Fail(repeated);
        return;
    }
    newShop->SetReference(*newStringtable);
    newConfig->Init();
    newLevel->Init();
    newShop->Init();
    newStringtable->Init();

    config = std::move(newConfig);
    level = std::move(newLevel);
    shop = std::move(newShop);
    stringtable = std::move(newStringtable);
    OnComplete();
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
