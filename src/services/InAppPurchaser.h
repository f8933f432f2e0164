#pragma once

#include "frame/Singleton.h"
#include "platform/Store.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Sells the five coin packs through the store. A verified purchase's coins are saved, and its
/// transaction id recorded with the player's records, before the store is told it is complete, so a stop
/// at any moment loses nothing and a redelivered purchase is granted once. The completion callback only
/// shows what was granted. Store answers arrive on the main thread; the purchaser is process-long.
class InAppPurchaser : public Singleton<InAppPurchaser>, public platform::StoreListener {
public:
    enum class E_ProductIndex {
        NONE = -1,
        PRODUCT_ID_1 = 0,
        PRODUCT_ID_2,
        PRODUCT_ID_3,
        PRODUCT_ID_4,
        PRODUCT_ID_5
    };
    struct InAppItem {
        std::string productID;
        E_ProductIndex eProductIndex = E_ProductIndex::NONE;
        int nShopID = 0;
    };
    /// The receipt's outer record.
    struct PurchaseResult {
        std::string Store;
        std::string TransactionID;
        std::string Payload;
    };
    /// The store's purchase data, decoded from the payload's "json".
    struct PurchasePayloadJson {
        std::string orderId;
        std::string packageName;
        std::string productId;
        int purchaseTime = 0;
        int purchaseState = 0;
        std::string purchaseToken;
    };
    using Action = std::function<void()>;
    using ProductAction = std::function<void(const std::string&)>;

    static constexpr const char* PRODUCT_ID_1 = "product_1";
    static constexpr const char* PRODUCT_ID_2 = "product_2";
    static constexpr const char* PRODUCT_ID_3 = "product_3";
    static constexpr const char* PRODUCT_ID_4 = "product_4";
    static constexpr const char* PRODUCT_ID_5 = "product_5";
    static constexpr int NO_SHOP_ID = -999;
    static constexpr int PURCHASE_CLOSED = -999;
    static constexpr float INITIALIZE_LIMIT_SECONDS = 5.0f;
    /// Per-user preference: the transaction ids already granted, as a JSON array.
    static constexpr const char* GRANTED_TRANSACTIONS = "shop_granted";

    InAppPurchaser();

    void Initialize(Action onInitialize_, ProductAction onCompletePurchase_);
    [[nodiscard]] bool IsInitialized() const { return _storeController != nullptr; }
    void Purchase(const std::string& productId_, ProductAction onCompletePurchase_);
    /// Drops the store (the reconnect).
    void Clear();

    [[nodiscard]] std::string GetPriceString(E_ProductIndex eProductIndex_, int nShopId_) const;
    [[nodiscard]] std::string GetPrice(E_ProductIndex eProductIndex_, int nShopID_) const;
    [[nodiscard]] std::string GetCurrencyString(E_ProductIndex eProductIndex_) const;
    [[nodiscard]] static std::string GetPriceStringFromTable(int nShopID_);
    [[nodiscard]] static std::string GetPriceFromTable(int nShopID_);
    [[nodiscard]] E_ProductIndex GetProductIndexByID(const std::string& strID_) const;
    [[nodiscard]] int GetShopID(const std::string& strProductID_) const;
    [[nodiscard]] std::string GetProductIdByShop(int nShopId_) const;
    [[nodiscard]] const std::vector<InAppItem>& inAppItems() const { return _listInAppItem; }
    [[nodiscard]] static bool IsGranted(const std::string& strTransactionId_);

    void ShowErrorPopup(int nTextId_);
    void ShowErrorPopup(const std::string& strMessage_);
    void HideNetworkLoading();
    void CallbackOnInitialize();

    // The store's listener.
    void OnInitialized() override;
    void OnInitializeFailed(E_InitFailure eReason_) override;
    E_ProcessResult ProcessPurchase(const platform::StorePurchase& purchase_) override;
    void OnPurchaseFailed(const platform::StorePurchase& purchase_, E_PurchaseFailure eReason_) override;

private:
    /// The product's purchase data when the receipt decodes and its signature verifies; false (logged)
    /// otherwise.
    [[nodiscard]] static bool ReadVerifiedReceipt(const std::string& strReceipt_, PurchasePayloadJson& data_);
    /// Credits the product's coins and records the transaction id in one write; true when both are stored
    /// (or were before).
    [[nodiscard]] bool Grant(const std::string& strTransactionId_, const std::string& strProductId_);
    [[nodiscard]] const platform::StoreProduct*
    StoreProductAt(E_ProductIndex eProductIndex_, std::vector<platform::StoreProduct>& listProduct_) const;

    std::vector<InAppItem> _listInAppItem;
    std::shared_ptr<platform::Store> _storeController;
    Action _onInitialize;
    ProductAction _onCompletePurchase;
    E_InitFailure _initializeFailReason = E_InitFailure::PURCHASING_UNAVAILABLE;
    bool _bInitialized = false;
    /// Numbers the initialisations, so the 5-s limit of an earlier one does nothing.
    int _nInitialize = 0;
};
