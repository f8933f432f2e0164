#pragma once

#include <string>
#include <vector>

namespace platform {

/// One product as the store lists it, with its localized price.
struct StoreProduct {
    std::string strId;
    bool bAvailableToPurchase = false;
    std::string strPriceText;
    std::string strIsoCurrencyCode;
    double nLocalizedPrice = 0.0;
};

/// A purchase the store holds for the game: the product, the store's transaction id and the receipt text
/// ({"Store", "TransactionID", "Payload"}).
struct StorePurchase {
    std::string strProductId;
    std::string strTransactionId;
    std::string strReceipt;
};

/// What the store reports. A store calls these on the game's main thread, as the store SDKs do.
class StoreListener {
public:
    /// Numbered as the store SDK numbers them.
    enum class E_InitFailure { PURCHASING_UNAVAILABLE = 0, NO_PRODUCTS_AVAILABLE = 1, APP_NOT_KNOWN = 2 };
    enum class E_PurchaseFailure {
        NONE = 0,
        PURCHASING_UNAVAILABLE,
        EXISTING_PURCHASE_PENDING,
        PRODUCT_UNAVAILABLE,
        USER_CANCELLED,
        DUPLICATE_TRANSACTION,
        UNKNOWN
    };
    /// COMPLETE: the game holds the purchase and the store forgets it; PENDING: the store keeps it and
    /// delivers it again until it is confirmed.
    enum class E_ProcessResult { NONE = 0, COMPLETE = 1, PENDING = 2 };

    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(E_InitFailure eReason_) = 0;
    virtual E_ProcessResult ProcessPurchase(const StorePurchase& purchase_) = 0;
    virtual void OnPurchaseFailed(const StorePurchase& purchase_, E_PurchaseFailure eReason_) = 0;
};

/// What the game configures: the key the store's signatures verify with, and the products it sells.
struct StoreConfig {
    std::string strPublicKey;
    std::vector<std::string> listProductId;
};

/// The store-purchasing SDK: initialised with a listener, then lists products, starts purchases and takes
/// the confirmation of purchases left pending.
class Store {
public:
    virtual ~Store() = default;
    /// The listener must outlive the store's answers (the purchaser is process-long).
    virtual void Initialize(const StoreConfig& config_, StoreListener* listener_) = 0;
    /// The configured products in configuration order; empty until initialised.
    [[nodiscard]] virtual std::vector<StoreProduct> Products() const = 0;
    virtual void InitiatePurchase(const std::string& strProductId_) = 0;
    /// Tells the store the purchase is held by the game; it is not delivered again.
    virtual void ConfirmPendingPurchase(const StorePurchase& purchase_) = 0;
};

} // namespace platform
