#include "data/TableManager.h"

#include "frame/Debug.h"
#include "frame/GameSettings.h"

namespace {

constexpr const char* kJsonCheckerKey = "content.jsonCheckerUrl";
constexpr const char* kDefaultJsonChecker = "https://jsonlint.com/";

TableManager::TextSource& Source() {
    static TableManager::TextSource source;
    return source;
}

std::string JsonCheckerAddress() {
    const GameSettings& settings = *GameSettings::Instance();
    return settings.Has(kJsonCheckerKey) ? settings.GetString(kJsonCheckerKey) : kDefaultJsonChecker;
}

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

void TableManager::SetTextSource(TextSource source_) {
    Source() = std::move(source_);
}

template <typename Table> std::unique_ptr<Table> TableManager::LoadData() {
    const std::string name = Table::AssetName();
    // The text lives only in this scope: only the parsed rows stay in memory.
    const std::optional<std::string> text = Source() ? Source()(name) : std::nullopt;
    if (!text) {
        Debug::LogError(name + " json is null");
        return nullptr;
    }
    auto table = std::make_unique<Table>();
    try {
        table->Parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(name + ".json  Parse error [" + JsonCheckerAddress() + "]", std::string(e.what()));
        return nullptr;
    }
    return table;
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
