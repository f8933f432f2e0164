/*
 * Plays a store that initialises, sells and delivers according to a configured behaviour. Delayed
 * answers and payments run as jobs on the sandbox thread, and listener calls pass through
 * Dispatch, which sends them to the installed dispatcher. A purchase goes from InitiatePurchase to
 * the sheet, then to Buy, the ledger and the listener. The settings, the listener and the
 * initialised flag are written under one non-recursive lock, which has to be released before
 * Dispatch or a call into the presenter. Initialize has to be answered with READY before products
 * are listed or sold.
 */
#include "platform/SandboxStore.h"

#include "engine/core/Log.h"
#include "platform/SandboxThread.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace platform {

namespace {
constexpr const char* SANDBOX_STORE_LOG = "platform.Store";
constexpr const char* STORE_NAME = "GooglePlay";

// Writes two digits per byte, so 16 bytes give 32 characters. The random device is shared by all
// callers, hence the lock around its use.
std::string RandomHex(int nBytes_) {
    static std::mutex lock;
    static std::random_device device;
    std::lock_guard guard(lock);
    std::string strHex;
    for (int nByte = 0; nByte < nBytes_; ++nByte) {
        char arrDigits[3];
        std::snprintf(arrDigits, sizeof(arrDigits), "%02x", static_cast<unsigned>(device() & 0xFFu));
        strHex += arrDigits;
    }
    return strHex;
}
/// A purchase the store knows only by its product (nothing was bought).
StorePurchase Asked(const std::string& strProductId_) {
    StorePurchase purchase;
    purchase.strProductId = strProductId_;
    return purchase;
}
} // namespace

SandboxStore::SandboxStore() : _thread(std::make_shared<SandboxThread>()) {}

SandboxStore::~SandboxStore() = default;

void SandboxStore::Open(const Files& files_) {
    _ledger.Open(files_.dataFolder);
    // A failed load does not stop the store: purchases are still made, but their receipts carry an
    // empty signature.
    _signer.LoadKey(files_.privateKey);
    std::lock_guard guard(_lock);
    _strPackageName = files_.strPackageName;
}

void SandboxStore::SetBehaviour(const SandboxStoreBehaviour& behaviour_) {
    std::lock_guard guard(_lock);
    _behaviour = behaviour_;
}

void SandboxStore::SetPresenter(std::shared_ptr<StorePresenter> presenter_) {
    std::lock_guard guard(_lock);
    _presenter = std::move(presenter_);
}

void SandboxStore::SetDispatcher(Dispatcher dispatcher_) {
    std::lock_guard guard(_lock);
    _dispatcher = std::move(dispatcher_);
}

void SandboxStore::Initialize(const StoreConfig& config_, StoreListener* listener_) {
    float nAnswerSeconds = 0.0f;
    {
        std::lock_guard guard(_lock);
        _config = config_;
        _listener = listener_;
        // A repeated initialisation closes the store again until its answer comes: Products is
        // empty and purchases fail in between.
        _bInitialized = false;
        nAnswerSeconds = _behaviour.nAnswerSeconds;
    }
    // The job holds only a weak pointer, so a waiting answer does not keep the store alive. This
    // needs the store to be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // answer is dropped.
    _thread->Post(nAnswerSeconds, [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->AnswerInitialize();
        }
    });
}

void SandboxStore::AnswerInitialize() {
    using E_Init = SandboxStoreBehaviour::E_Init;
    using E_InitFailure = StoreListener::E_InitFailure;
    E_Init eInit = E_Init::NONE;
    {
        std::lock_guard guard(_lock);
        eInit = _behaviour.eInit;
        // Set before the listener is told, so that it can call Products or InitiatePurchase from
        // within OnInitialized.
        _bInitialized = eInit == E_Init::READY;
    }
    switch (eInit) {
    case E_Init::READY:
        eng::Log::Info(SANDBOX_STORE_LOG, "sandbox store ready");
        // Dispatched ahead of the held purchases, so with a dispatcher that keeps order the game
        // hears that the store is ready before it gets any of them.
        Dispatch([](SandboxStore& self_) { self_._listener->OnInitialized(); });
        for (const StorePurchase& purchase : _ledger.purchases()) {
            eng::Log::Info(SANDBOX_STORE_LOG, "delivering again " + purchase.strTransactionId);
            Deliver(purchase);
        }
        return;
    case E_Init::PURCHASING_UNAVAILABLE:
    case E_Init::NO_PRODUCTS_AVAILABLE:
    case E_Init::APP_NOT_KNOWN: {
        // Maps by position: PURCHASING_UNAVAILABLE becomes 0, NO_PRODUCTS_AVAILABLE 1 and
        // APP_NOT_KNOWN 2. Both enums must therefore keep these reasons in the same order, without
        // gaps.
        const auto eReason = static_cast<E_InitFailure>(static_cast<int>(eInit) -
                                                        static_cast<int>(E_Init::PURCHASING_UNAVAILABLE));
        Dispatch([eReason](SandboxStore& self_) { self_._listener->OnInitializeFailed(eReason); });
        return;
    }
    case E_Init::SILENT:
    case E_Init::NONE:
        eng::Log::Info(SANDBOX_STORE_LOG, "sandbox store does not answer the initialisation");
        return;
    }
}

// The caller must hold _lock, and the pointer is good only while it does: it points into the
// behaviour's product list, which SetBehaviour replaces.
const StoreProduct* SandboxStore::Catalogued(const std::string& strProductId_) const {
    const auto at =
        std::find_if(_behaviour.listProduct.begin(), _behaviour.listProduct.end(),
                     [&](const StoreProduct& product_) { return product_.strId == strProductId_; });
    return at == _behaviour.listProduct.end() ? nullptr : &*at;
}

std::vector<StoreProduct> SandboxStore::Products() const {
    std::lock_guard guard(_lock);
    std::vector<StoreProduct> listProduct;
    if (!_bInitialized) {
        return listProduct;
    }
    // Follows the order of the configuration, not of the catalogue. A configured product the
    // catalogue lacks is still listed, with its id and otherwise default values.
    for (const std::string& strId : _config.listProductId) {
        const StoreProduct* product = Catalogued(strId);
        if (product) {
            listProduct.push_back(*product);
        } else {
            listProduct.emplace_back().strId = strId;
        }
    }
    return listProduct;
}

void SandboxStore::InitiatePurchase(const std::string& strProductId_) {
    using E_Purchase = SandboxStoreBehaviour::E_Purchase;
    using E_PurchaseFailure = StoreListener::E_PurchaseFailure;
    E_Purchase ePurchase = E_Purchase::NONE;
    std::string strPriceText;
    bool bSellable = false;
    bool bInitialized = false;
    {
        // Everything the decision needs is copied under the lock and judged after its release,
        // because Fail and AskPlayer reach Dispatch, which takes the same lock and would deadlock.
        std::lock_guard guard(_lock);
        ePurchase = _behaviour.ePurchase;
        bInitialized = _bInitialized;
        const bool bConfigured = std::find(_config.listProductId.begin(), _config.listProductId.end(),
                                           strProductId_) != _config.listProductId.end();
        const StoreProduct* product = Catalogued(strProductId_);
        bSellable = bConfigured && product && product->bAvailableToPurchase;
        strPriceText = product ? product->strPriceText : std::string();
    }
    const StorePurchase asked = Asked(strProductId_);
    // Checked before the product, so a store that is not ready reports PURCHASING_UNAVAILABLE even
    // for an unknown id.
    if (!bInitialized) {
        Fail(asked, E_PurchaseFailure::PURCHASING_UNAVAILABLE);
        return;
    }
    if (!bSellable) {
        Fail(asked, E_PurchaseFailure::PRODUCT_UNAVAILABLE);
        return;
    }
    switch (ePurchase) {
    case E_Purchase::SHEET:
        AskPlayer(strProductId_, strPriceText);
        return;
    case E_Purchase::CANCEL:
        Fail(asked, E_PurchaseFailure::USER_CANCELLED);
        return;
    case E_Purchase::EXISTING_PURCHASE_PENDING: {
        // Lets the failure carry the purchase already held for this product, with its transaction
        // id, when the ledger finds one.
        StorePurchase held = asked;
        (void)_ledger.Find(strProductId_, held);
        Fail(held, E_PurchaseFailure::EXISTING_PURCHASE_PENDING);
        return;
    }
    case E_Purchase::DUPLICATE_TRANSACTION:
        Fail(asked, E_PurchaseFailure::DUPLICATE_TRANSACTION);
        return;
    case E_Purchase::NONE:
        break;
    }
    Fail(asked, E_PurchaseFailure::UNKNOWN);
}

void SandboxStore::Fail(const StorePurchase& purchase_, StoreListener::E_PurchaseFailure eReason_) {
    Dispatch([purchase_, eReason_](SandboxStore& self_) {
        self_._listener->OnPurchaseFailed(purchase_, eReason_);
    });
}

// Presents the sheet from a dispatched call. No payment has happened yet when this returns; the
// sheet's answer either fails the purchase or posts Buy.
void SandboxStore::AskPlayer(const std::string& strProductId_, const std::string& strPriceText_) {
    Dispatch([strProductId_, strPriceText_](SandboxStore& self_) {
        std::shared_ptr<StorePresenter> presenter;
        {
            // The shared pointer is copied so that the presenter survives a SetPresenter during
            // the call and is used without the lock held.
            std::lock_guard guard(self_._lock);
            presenter = self_._presenter;
        }
        if (!presenter) {
            eng::Log::Error(SANDBOX_STORE_LOG, "no purchase sheet to ask the player with");
            self_._listener->OnPurchaseFailed(Asked(strProductId_),
                                              StoreListener::E_PurchaseFailure::PURCHASING_UNAVAILABLE);
            return;
        }
        presenter->Present(
            {strProductId_, strPriceText_}, [weak = self_.weak_from_this(), strProductId_](bool bBuy_) {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                if (!bBuy_) {
                    self->Fail(Asked(strProductId_), StoreListener::E_PurchaseFailure::USER_CANCELLED);
                    return;
                }
                // The payment happens at the store, away from the game's thread.
                self->_thread->Post(0.0f, [weak, strProductId_] {
                    if (auto store = weak.lock()) {
                        store->Buy(strProductId_);
                    }
                });
            });
    });
}

void SandboxStore::Buy(const std::string& strProductId_) {
    const StorePurchase purchase = MakePurchase(strProductId_);
    // Recorded before the game hears of it: from here the store owes the game this purchase.
    _ledger.Add(purchase);
    eng::Log::Info(SANDBOX_STORE_LOG,
                   "sandbox purchase " + purchase.strTransactionId + " of " + strProductId_);
    Deliver(purchase);
}

// Any result other than COMPLETE leaves the purchase in the ledger, until ConfirmPendingPurchase
// removes it or the next successful initialisation delivers it again. The listener can thus see
// the same transaction more than once.
void SandboxStore::Deliver(const StorePurchase& purchase_) {
    Dispatch([purchase_](SandboxStore& self_) {
        if (self_._listener->ProcessPurchase(purchase_) == StoreListener::E_ProcessResult::COMPLETE) {
            self_._ledger.Remove(purchase_.strTransactionId);
        }
    });
}

void SandboxStore::ConfirmPendingPurchase(const StorePurchase& purchase_) {
    _ledger.Remove(purchase_.strTransactionId);
}

// Builds the receipt as JSON texts nested in each other: the purchase data is a string inside the
// payload, and the payload is a string inside the receipt. A reader has to parse three times to
// reach the order id. The random token serves both as purchaseToken and as the transaction id by
// which the ledger later removes the purchase.
StorePurchase SandboxStore::MakePurchase(const std::string& strProductId_) const {
    std::string strPackageName;
    {
        std::lock_guard guard(_lock);
        strPackageName = _strPackageName;
    }
    const std::string strToken = RandomHex(16);
    const auto nSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const nlohmann::json data = {{"orderId", "GPA.sandbox-" + RandomHex(8)},
                                 {"packageName", strPackageName},
                                 {"productId", strProductId_},
                                 {"purchaseTime", static_cast<std::int32_t>(nSeconds)},
                                 {"purchaseState", 0},
                                 {"purchaseToken", strToken}};
    // Dumped once and used for both the signature and the payload: a signature covers exact bytes,
    // so a second dump with other spacing or key order would not verify.
    const std::string strData = data.dump();
    const nlohmann::json payload = {{"json", strData}, {"signature", _signer.Sign(strData)}};
    const nlohmann::json receipt = {
        {"Store", STORE_NAME}, {"TransactionID", strToken}, {"Payload", payload.dump()}};
    return {strProductId_, strToken, receipt.dump()};
}

// Drops the call when no listener is set. The dispatcher is copied out so that it runs without the
// lock, which the call itself may need.
void SandboxStore::Dispatch(std::function<void(SandboxStore&)> call_) {
    Dispatcher dispatcher;
    {
        std::lock_guard guard(_lock);
        if (!_listener) {
            return;
        }
        dispatcher = _dispatcher;
    }
    // The store is looked up when the call runs, not when it is queued, and the strong pointer
    // keeps it alive until the call returns.
    auto run = [weak = weak_from_this(), call = std::move(call_)] {
        if (auto self = weak.lock()) {
            call(*self);
        }
    };
    if (dispatcher) {
        dispatcher(std::move(run));
    } else {
        // Without a dispatcher the call runs at once on the current thread, so a failure raised in
        // InitiatePurchase reaches the listener before InitiatePurchase returns.
        run();
    }
}

} // namespace platform
