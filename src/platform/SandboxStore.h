#pragma once

#include "platform/SandboxPurchaseLedger.h"
#include "platform/SandboxReceiptSigner.h"
#include "platform/SandboxStoreBehaviour.h"
#include "platform/Store.h"
#include "platform/StorePresenter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class SandboxThread;

/// The desktop store: answers from its own thread and hands every listener call to the game's main
/// thread through the dispatcher, as the store SDKs do. A purchase is asked of the player on the
/// presenter's sheet; once bought it is signed, written to the undelivered record and delivered; it stays
/// in the record until the game completes or confirms it, and an initialisation delivers whatever the
/// record still holds. Answers of a store that is gone are dropped (the process that asked has stopped).
class SandboxStore : public Store, public std::enable_shared_from_this<SandboxStore> {
public:
    using Dispatcher = std::function<void(std::function<void()>)>;
    /// Where the sandbox keeps its files and what its receipts name.
    struct Files {
        std::filesystem::path dataFolder;
        std::filesystem::path privateKey;
        std::string strPackageName;
    };

    SandboxStore();
    ~SandboxStore() override;

    void Initialize(const StoreConfig& config_, StoreListener* listener_) override;
    [[nodiscard]] std::vector<StoreProduct> Products() const override;
    void InitiatePurchase(const std::string& strProductId_) override;
    void ConfirmPendingPurchase(const StorePurchase& purchase_) override;

    /// Reads the undelivered record and the signing key.
    void Open(const Files& files_);
    void SetBehaviour(const SandboxStoreBehaviour& behaviour_);
    void SetPresenter(std::shared_ptr<StorePresenter> presenter_);
    /// How listener calls reach the main thread; without one they run on the sandbox's thread.
    void SetDispatcher(Dispatcher dispatcher_);
    [[nodiscard]] std::vector<StorePurchase> undeliveredPurchases() const { return _ledger.purchases(); }
    [[nodiscard]] const StoreConfig& config() const { return _config; }

private:
    void AnswerInitialize();
    void Fail(const StorePurchase& purchase_, StoreListener::E_PurchaseFailure eReason_);
    void AskPlayer(const std::string& strProductId_, const std::string& strPriceText_);
    void Buy(const std::string& strProductId_);
    void Deliver(const StorePurchase& purchase_);
    [[nodiscard]] StorePurchase MakePurchase(const std::string& strProductId_) const;
    /// Runs the call on the main thread while this store still exists.
    void Dispatch(std::function<void(SandboxStore&)> call_);
    [[nodiscard]] const StoreProduct* Catalogued(const std::string& strProductId_) const;

    mutable std::mutex _lock;
    SandboxStoreBehaviour _behaviour;
    std::shared_ptr<StorePresenter> _presenter;
    Dispatcher _dispatcher;
    StoreConfig _config;
    StoreListener* _listener = nullptr;
    bool _bInitialized = false;
    std::string _strPackageName;
    SandboxReceiptSigner _signer;
    SandboxPurchaseLedger _ledger;
    std::shared_ptr<SandboxThread> _thread;
};

} // namespace platform
