#pragma once

#include "platform/Store.h"

#include <filesystem>
#include <mutex>
#include <vector>

namespace platform {

/// The store's own record of purchases paid for but not yet confirmed by the game, kept in one file of the
/// data folder so that they are delivered again at the next start, as a real store keeps them on its
/// servers. Every change is written beside the file and renamed over it. Any thread.
class SandboxPurchaseLedger {
public:
    static constexpr const char* FILE_NAME = "sandbox-store.json";

    /// Reads the folder's record (a missing or unreadable file holds nothing).
    void Open(const std::filesystem::path& folder_);
    void Add(const StorePurchase& purchase_);
    void Remove(const std::string& strTransactionId_);
    [[nodiscard]] std::vector<StorePurchase> purchases() const;
    /// The oldest held purchase of a product; false when none.
    [[nodiscard]] bool Find(const std::string& strProductId_, StorePurchase& purchase_) const;

private:
    void Save() const;

    mutable std::mutex _lock;
    std::filesystem::path _file;
    std::vector<StorePurchase> _listPurchase;
};

} // namespace platform
