/*
 * Keeps the purchases in memory and mirrors them to a JSON file. Open loads the file and sets
 * where later changes go; Add and Remove change the list and rewrite the whole file through Save,
 * all under one lock.
 */
#include "platform/SandboxPurchaseLedger.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace platform {

void SandboxPurchaseLedger::Open(const std::filesystem::path& folder_) {
    std::lock_guard guard(_lock);
    // With no folder the path stays empty: the stream below fails to open, Save returns early, and
    // purchases live in memory only.
    _file = folder_.empty() ? std::filesystem::path() : folder_ / FILE_NAME;
    _listPurchase.clear();
    std::ifstream in(_file);
    if (!in) {
        return;
    }
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    // A failed parse gives a discarded value, which is not an array either, so one check covers
    // both.
    if (!record.is_array()) {
        eng::Log::Error("platform.Store", "unreadable purchase record " + _file.string());
        return;
    }
    for (const nlohmann::json& entry : record) {
        _listPurchase.push_back(
            {entry.value("productId", ""), entry.value("transactionId", ""), entry.value("receipt", "")});
    }
}

void SandboxPurchaseLedger::Add(const StorePurchase& purchase_) {
    std::lock_guard guard(_lock);
    _listPurchase.push_back(purchase_);
    Save();
}

void SandboxPurchaseLedger::Remove(const std::string& strTransactionId_) {
    std::lock_guard guard(_lock);
    // An unknown id changes nothing, so the file is not rewritten.
    if (std::erase_if(_listPurchase, [&](const StorePurchase& purchase_) {
            return purchase_.strTransactionId == strTransactionId_;
        }) > 0) {
        Save();
    }
}

std::vector<StorePurchase> SandboxPurchaseLedger::purchases() const {
    std::lock_guard guard(_lock);
    return _listPurchase;
}

bool SandboxPurchaseLedger::Find(const std::string& strProductId_, StorePurchase& purchase_) const {
    std::lock_guard guard(_lock);
    // The earliest purchase of the product wins; purchase_ is untouched when there is none.
    const auto at = std::find_if(_listPurchase.begin(), _listPurchase.end(), [&](const StorePurchase& held_) {
        return held_.strProductId == strProductId_;
    });
    if (at == _listPurchase.end()) {
        return false;
    }
    purchase_ = *at;
    return true;
}

// The callers already hold _lock.
void SandboxPurchaseLedger::Save() const {
    if (_file.empty()) {
        return;
    }
    nlohmann::json record = nlohmann::json::array();
    for (const StorePurchase& purchase : _listPurchase) {
        record.push_back({{"productId", purchase.strProductId},
                          {"transactionId", purchase.strTransactionId},
                          {"receipt", purchase.strReceipt}});
    }
    // Written beside the record and renamed over it, so a failed write leaves the previous record
    // whole. The inner block closes the stream before the rename.
    const std::filesystem::path temp = _file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << record.dump();
        if (!out.flush()) {
            eng::Log::Error("platform.Store", "cannot write " + temp.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, _file, error);
    if (error) {
        eng::Log::Error("platform.Store", "cannot replace " + _file.string() + ": " + error.message());
    }
}

} // namespace platform
