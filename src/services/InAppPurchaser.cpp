/*
 * Takes a purchase from store start-up to saved coins. Initialize registers this object as the
 * store's listener, and the store's answer or a time limit then releases the loading cover and the
 * waiting callback. OnInitialized keeps the store pointer, on which IsInitialized, Purchase and
 * the store prices depend; without it prices come from the shop table. A delivered purchase passes
 * through ReadVerifiedReceipt and Grant, and only a stored grant is answered COMPLETE. The list of
 * granted transactions is read from the preferences at each use, not cached here.
 */
#include "services/InAppPurchaser.h"

#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/Table_shopRow.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"
#include "frame/ResetRegistry.h"
#include "frame/YieldInstructionCache.h"
#include "platform/StoreProvider.h"
#include "services/ReceiptValidator.h"
#include "services/ServiceScreens.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {
using E_Cover = ServiceScreens::E_Cover;
constexpr float COVER_IMAGE_DELAY = 0.5f;

// Empties the slot before the call, so whichever of the store's answer and the time limit comes
// second finds nothing to run. An action that calls Initialize again can also fill the slot
// without losing the new callback.
void RunOnce(InAppPurchaser::Action& action_) {
    if (auto action = std::exchange(action_, {})) {
        action();
    }
}

// The number is copied at the start while the pointer is read after the wait. If run 1 is still
// waiting when a second Initialize raises the counter to 2, 1 no longer matches and the old wait
// ends without effect.
eng::Routine WaitInitializeLimit(int nInitialize_, const int* pCurrent_) {
    co_await YieldInstructionCache::WaitForSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS);
    if (*pCurrent_ == nInitialize_) {
        InAppPurchaser::Instance()->HideNetworkLoading();
    }
}

// Parsing with exceptions turned off gives a discarded value for broken text; that is not an
// array, so it reads as an empty list, as a missing preference does.
std::vector<std::string> GrantedTransactions() {
    const nlohmann::json list = nlohmann::json::parse(
        PlayerPrefsManager::GetString(InAppPurchaser::GRANTED_TRANSACTIONS, "[]"), nullptr, false);
    return list.is_array() ? list.get<std::vector<std::string>>() : std::vector<std::string>{};
}
} // namespace

// Each row ties a store id to a product index and a shop table id; the lookups at the end of the
// file translate between the three by scanning this list.
InAppPurchaser::InAppPurchaser()
    : _listInAppItem{{PRODUCT_ID_1, E_ProductIndex::PRODUCT_ID_1, Table_shopRow::PRODUCT_1},
                     {PRODUCT_ID_2, E_ProductIndex::PRODUCT_ID_2, Table_shopRow::PRODUCT_2},
                     {PRODUCT_ID_3, E_ProductIndex::PRODUCT_ID_3, Table_shopRow::PRODUCT_3},
                     {PRODUCT_ID_4, E_ProductIndex::PRODUCT_ID_4, Table_shopRow::PRODUCT_4},
                     {PRODUCT_ID_5, E_ProductIndex::PRODUCT_ID_5, Table_shopRow::PRODUCT_5}} {}

void InAppPurchaser::Initialize(Action onInitialize_, ProductAction onCompletePurchase_) {
    // A reset drops the store pointer through Clear, so the next Initialize goes through the full
    // start-up again instead of returning early.
    ResetRegistry::Instance()->Add("InAppPurchaser", [] { InAppPurchaser::Instance()->Clear(); });
    _onInitialize = std::move(onInitialize_);
    _onCompletePurchase = std::move(onCompletePurchase_);
    // With a store already held, the callback runs before Initialize returns and no cover is
    // raised.
    if (IsInitialized()) {
        RunOnce(_onInitialize);
        return;
    }
    ServiceScreens::Instance()->RaiseCover(E_Cover::PURCHASE_INITIALIZE, COVER_IMAGE_DELAY);
    // Puts the requested ids in the order of their enum values, because StoreProductAt uses that
    // value as a position in the store's product list.
    std::sort(_listInAppItem.begin(), _listInAppItem.end(),
              [](const InAppItem& a_, const InAppItem& b_) { return a_.eProductIndex < b_.eProductIndex; });
    platform::StoreConfig config;
    config.strPublicKey = GameSettings::Instance()->GetString("store.androidPublicKey");
    for (const InAppItem& item : _listInAppItem) {
        config.listProductId.push_back(item.productID);
    }
    platform::StoreProvider::Current()->Initialize(config, this);
    // Raised before the wait starts, so the wait carries this run's number and those of earlier
    // runs stop matching.
    ++_nInitialize;
    NexoSDK::Instance()->StartCoroutine(WaitInitializeLimit(_nInitialize, &_nInitialize));
}

void InAppPurchaser::OnInitialized() {
    _bInitialized = true;
    // Set before the callback runs, so that the callback already sees IsInitialized as true and
    // can ask for store prices.
    _storeController = platform::StoreProvider::Current();
    HideNetworkLoading();
}

// Reached on success, on failure and at the time limit alike. The callback is not told which, so
// its owner has to ask IsInitialized.
void InAppPurchaser::HideNetworkLoading() {
    ServiceScreens::Instance()->LowerCover(E_Cover::PURCHASE_INITIALIZE);
    CallbackOnInitialize();
}

void InAppPurchaser::CallbackOnInitialize() {
    RunOnce(_onInitialize);
}

void InAppPurchaser::OnInitializeFailed(E_InitFailure eReason_) {
    // Kept so that a later Purchase can show the same reason again.
    _initializeFailReason = eReason_;
    switch (eReason_) {
    case E_InitFailure::PURCHASING_UNAVAILABLE:
        ShowErrorPopup(Table_stringtableRow::PURCHASE_LOGIN_AT_DEVICE);
        break;
    case E_InitFailure::NO_PRODUCTS_AVAILABLE:
        ShowErrorPopup(Table_stringtableRow::PURCHASE_NO_PRODUCT);
        break;
    case E_InitFailure::APP_NOT_KNOWN:
        ShowErrorPopup(Table_stringtableRow::PURCHASE_UPLOADED_INCORRECT);
        break;
    default:
        ShowErrorPopup(std::string("OnInitializeFailed InitializationFailureReason:") +
                       std::to_string(static_cast<int>(eReason_)));
        break;
    }
    HideNetworkLoading();
}

// Closes the purchase marker as well as the cover, so an error does not leave a purchase recorded
// as open.
void InAppPurchaser::ShowErrorPopup(int nTextId_) {
    ServiceScreens::Instance()->LowerCover(E_Cover::IN_APP_PURCHASE);
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, PURCHASE_CLOSED);
    ServiceScreens::Instance()->ShowMessage(nTextId_, {});
}

void InAppPurchaser::ShowErrorPopup(const std::string& strMessage_) {
    ServiceScreens::Instance()->LowerCover(E_Cover::IN_APP_PURCHASE);
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, PURCHASE_CLOSED);
    ServiceScreens::Instance()->ShowMessage(strMessage_, {});
}

void InAppPurchaser::Purchase(const std::string& productId_, ProductAction onCompletePurchase_) {
    try {
        if (IsInitialized()) {
            const std::vector<platform::StoreProduct> listProduct = _storeController->Products();
            const auto at = std::find_if(
                listProduct.begin(), listProduct.end(),
                [&](const platform::StoreProduct& product_) { return product_.strId == productId_; });
            if (at == listProduct.end() || !at->bAvailableToPurchase) {
                ShowErrorPopup(Table_stringtableRow::PURCHASE_NOT_AVAILABLE);
                return;
            }
            // Replaces the callback given to Initialize, but only once the product is known to be
            // for sale; a refused attempt keeps the earlier one.
            _onCompletePurchase = std::move(onCompletePurchase_);
            _storeController->InitiatePurchase(productId_);
            // Marker and cover follow the store call, so if that call throws, the handler below is
            // reached with neither of them set.
            PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, 1);
            ServiceScreens::Instance()->RaiseCover(E_Cover::IN_APP_PURCHASE, 0.0f);
        } else if (_bInitialized) {
            // The store did start once but Clear has dropped it since: _bInitialized stays true
            // while the pointer is null.
            ShowErrorPopup(Table_stringtableRow::PURCHASE_NOT_INITIALIZE);
        } else {
            // No start-up has succeeded so far. The last failure is shown again, or
            // PURCHASING_UNAVAILABLE, the initial value, if no answer has come yet.
            OnInitializeFailed(_initializeFailReason);
        }
    } catch (const std::exception& error_) {
        Debug::LogError(std::string("purchase failed to start: ") + error_.what());
        ShowErrorPopup(Table_stringtableRow::PURCHASE_EXCEPTION);
    }
}

// The receipt is nested: its "Payload" is a string of JSON, whose "json" is again a string of JSON
// holding the purchase data. Each layer is checked before the next is parsed, and data_ is written
// only on success.
bool InAppPurchaser::ReadVerifiedReceipt(const std::string& strReceipt_, PurchasePayloadJson& data_) {
    const nlohmann::json receipt = nlohmann::json::parse(strReceipt_, nullptr, false);
    // A missing key yields a null value, so one is_string test rejects both an absent payload and
    // one of the wrong type.
    if (!receipt.is_object() || !receipt.value("Payload", nlohmann::json()).is_string()) {
        Debug::LogError("a receipt that does not decode: " + strReceipt_);
        return false;
    }
    const PurchaseResult result{receipt.value("Store", ""), receipt.value("TransactionID", ""),
                                receipt.value("Payload", "")};
    const nlohmann::json payload = nlohmann::json::parse(result.Payload, nullptr, false);
    if (!payload.is_object() || !payload.value("json", nlohmann::json()).is_string() ||
        !payload.value("signature", nlohmann::json()).is_string()) {
        Debug::LogError("a receipt payload that does not decode, transaction " + result.TransactionID);
        return false;
    }
    const std::string strJson = payload.value("json", "");
    // The signature is checked against the text exactly as received. Parsing and dumping it first
    // could change spacing or key order, and a genuine signature would then fail.
    if (!ReceiptValidator::Verify(GameSettings::Instance()->GetString("store.androidPublicKey"), strJson,
                                  payload.value("signature", ""))) {
        Debug::LogError("a receipt whose signature does not verify, transaction " + result.TransactionID);
        return false;
    }
    const nlohmann::json data = nlohmann::json::parse(strJson, nullptr, false);
    if (!data.is_object()) {
        Debug::LogError("purchase data that does not decode, transaction " + result.TransactionID);
        return false;
    }
    data_ = {data.value("orderId", ""),     data.value("packageName", ""),  data.value("productId", ""),
             data.value("purchaseTime", 0), data.value("purchaseState", 0), data.value("purchaseToken", "")};
    return true;
}

platform::StoreListener::E_ProcessResult
InAppPurchaser::ProcessPurchase(const platform::StorePurchase& purchase_) {
    // Lowered before any check, since each way out below ends the wait for the store.
    ServiceScreens::Instance()->LowerCover(E_Cover::IN_APP_PURCHASE);
    if (purchase_.strProductId.empty()) {
        Debug::LogError("strProductID is null!!!");
    }
    PurchasePayloadJson data;
    if (!ReadVerifiedReceipt(purchase_.strReceipt, data)) {
        // Nothing is granted and the store keeps the purchase.
        return E_ProcessResult::PENDING;
    }
    // Grant credits by the delivered id, not by the receipt's. Without this comparison a verified
    // receipt for product_1 delivered as product_5 would pay out the coins of product_5.
    if (data.productId != purchase_.strProductId) {
        Debug::LogError("a receipt for " + data.productId + " delivered as " + purchase_.strProductId);
        return E_ProcessResult::PENDING;
    }
    if (!Grant(purchase_.strTransactionId, purchase_.strProductId)) {
        return E_ProcessResult::PENDING; // nothing was stored: the store delivers it again
    }
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, PURCHASE_CLOSED);
    // Also reached for a transaction granted earlier, so the callback must not credit anything
    // itself. It is kept after the call, unlike the start-up callback, and serves later deliveries
    // too.
    if (_onCompletePurchase) {
        _onCompletePurchase(purchase_.strProductId);
    }
    return E_ProcessResult::COMPLETE;
}

bool InAppPurchaser::Grant(const std::string& strTransactionId_, const std::string& strProductId_) {
    std::vector<std::string> listGranted = GrantedTransactions();
    // Answers true although nothing is added: ProcessPurchase then returns COMPLETE, whereas false
    // would keep the purchase pending.
    if (std::find(listGranted.begin(), listGranted.end(), strTransactionId_) != listGranted.end()) {
        Debug::Log("purchase " + strTransactionId_ + " was granted already");
        return true;
    }
    // Looked up before anything changes, so a missing row leaves the coins and the list untouched.
    const Table_shopRow* row = TableManager::Instance()->Get<Table_shopRow>(GetShopID(strProductId_));
    if (!row) {
        Debug::LogError("no shop row for " + strProductId_);
        return false;
    }
    UserInfo* user = UserInfo::Instance();
    const int nCoinBefore = user->coin();
    listGranted.push_back(strTransactionId_);
    // The coins and the id are one write: a stop between two writes would grant a redelivery again.
    const bool bStored = PlayerPrefsManager::Store().WriteTogether([&] {
        user->AddCoin(row->quantity);
        PlayerPrefsManager::SetString(GRANTED_TRANSACTIONS, nlohmann::json(listGranted).dump());
    });
    if (!bStored) {
        // Takes the credit back in memory: with 100 coins and a pack of 50, AddCoin had made 150.
        // Left at 150, a redelivery that is stored would bring the balance to 200 for one
        // purchase.
        user->SetCoin(nCoinBefore);
        Debug::LogError("purchase " + strTransactionId_ + " could not be stored; the store keeps it");
        return false;
    }
    Debug::Log("purchase " + strTransactionId_ + " granted " + std::to_string(row->quantity) + " coins");
    return true;
}

bool InAppPurchaser::IsGranted(const std::string& strTransactionId_) {
    const std::vector<std::string> listGranted = GrantedTransactions();
    return std::find(listGranted.begin(), listGranted.end(), strTransactionId_) != listGranted.end();
}

void InAppPurchaser::OnPurchaseFailed(const platform::StorePurchase& purchase_, E_PurchaseFailure eReason_) {
    ServiceScreens::Instance()->LowerCover(E_Cover::IN_APP_PURCHASE);
    switch (eReason_) {
    case E_PurchaseFailure::EXISTING_PURCHASE_PENDING:
        if (_storeController) {
            _storeController->ConfirmPendingPurchase(purchase_);
        }
        return;
    case E_PurchaseFailure::DUPLICATE_TRANSACTION:
        ShowErrorPopup(Table_stringtableRow::PURCHASE_DUPLICATION_TRANSACTION);
        return;
    default:
        // Shown for all remaining reasons, not just for a player's own cancellation.
        ShowErrorPopup(Table_stringtableRow::PURCHASE_CANCEL);
        return;
    }
}

void InAppPurchaser::Clear() {
    // Only the pointer goes; the callbacks, the counter and _bInitialized stay as they are.
    _storeController.reset();
}

// The result points into listProduct_, which the caller owns, so it is valid only while that
// vector lives unchanged. It is null without a store, for NONE (-1), and for an index past the
// end, such as 4 in a list of three.
const platform::StoreProduct*
InAppPurchaser::StoreProductAt(E_ProductIndex eProductIndex_,
                               std::vector<platform::StoreProduct>& listProduct_) const {
    if (!_storeController) {
        return nullptr;
    }
    listProduct_ = _storeController->Products();
    const int nIndex = static_cast<int>(eProductIndex_);
    return nIndex >= 0 && nIndex < static_cast<int>(listProduct_.size()) ? &listProduct_[nIndex] : nullptr;
}

std::string InAppPurchaser::GetPriceString(E_ProductIndex eProductIndex_, int nShopId_) const {
    std::vector<platform::StoreProduct> listProduct;
    const platform::StoreProduct* product = StoreProductAt(eProductIndex_, listProduct);
    // GetCurrencyString makes the same test, so the two agree on their source: the store's text
    // with the store's currency, or the table's price with "USD".
    if (product && !product->strPriceText.empty() && !product->strIsoCurrencyCode.empty()) {
        return product->strPriceText;
    }
    return GetPriceStringFromTable(nShopId_);
}

std::string InAppPurchaser::GetCurrencyString(E_ProductIndex eProductIndex_) const {
    std::vector<platform::StoreProduct> listProduct;
    const platform::StoreProduct* product = StoreProductAt(eProductIndex_, listProduct);
    if (product && !product->strPriceText.empty() && !product->strIsoCurrencyCode.empty()) {
        return product->strIsoCurrencyCode;
    }
    return "USD";
}

std::string InAppPurchaser::GetPrice(E_ProductIndex eProductIndex_, int nShopID_) const {
    std::vector<platform::StoreProduct> listProduct;
    // Needs only the product, not its texts, so it can return the store's number while
    // GetPriceString falls back to the table.
    if (const platform::StoreProduct* product = StoreProductAt(eProductIndex_, listProduct)) {
        std::ostringstream out;
        out << product->nLocalizedPrice;
        return out.str();
    }
    return GetPriceFromTable(nShopID_);
}

std::string InAppPurchaser::GetPriceStringFromTable(int nShopID_) {
    // No shop id reads as "0", while an id without a table row gives an empty string.
    if (nShopID_ == NO_SHOP_ID) {
        return "0";
    }
    const Table_shopRow* row = TableManager::Instance()->Get<Table_shopRow>(nShopID_);
    return row ? row->GetPriceCash() : std::string();
}

std::string InAppPurchaser::GetPriceFromTable(int nShopID_) {
    const std::string strText = GetPriceStringFromTable(nShopID_);
    std::string strPrice;
    for (const char c : strText) {
        // Keeps digits and dots only: "$1,099.50" becomes "1099.50". The cast is needed because
        // isdigit is undefined for negative values, which the bytes of a non-ASCII currency sign
        // can be where char is signed.
        if (c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
            strPrice += c;
        }
    }
    return strPrice;
}

InAppPurchaser::E_ProductIndex InAppPurchaser::GetProductIndexByID(const std::string& strID_) const {
    for (const InAppItem& item : _listInAppItem) {
        if (item.productID == strID_) {
            return item.eProductIndex;
        }
    }
    // StoreProductAt turns NONE into a null product, so an unknown id leads to the table price.
    return E_ProductIndex::NONE;
}

int InAppPurchaser::GetShopID(const std::string& strProductID_) const {
    for (const InAppItem& item : _listInAppItem) {
        if (item.productID == strProductID_) {
            return item.nShopID;
        }
    }
    // GetPriceStringFromTable recognises this value and returns "0" without a table lookup.
    return NO_SHOP_ID;
}

std::string InAppPurchaser::GetProductIdByShop(int nShopId_) const {
    for (const InAppItem& item : _listInAppItem) {
        if (item.nShopID == nShopId_) {
            return item.productID;
        }
    }
    return {};
}
