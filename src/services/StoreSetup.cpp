/*
 * Prepares the sandbox store from the game's settings when that is the current store. Start finds
 * it, Configure gives it its behaviour, presenter and dispatcher and then opens it, and
 * BehaviourFromSettings turns settings into answers, a delay and a product list. The product list
 * follows InAppPurchaser's items, so these must be in place before Start runs.
 */
#include "services/StoreSetup.h"

#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "platform/StoreProvider.h"
#include "services/InAppPurchaser.h"
#include "services/PurchaseSheetPresenter.h"

void StoreSetup::Start() {
    // Any other store, or none, makes the cast give null and is left untouched.
    if (auto* sandbox = dynamic_cast<platform::SandboxStore*>(platform::StoreProvider::Current().get())) {
        Configure(*sandbox);
    }
}

void StoreSetup::Configure(platform::SandboxStore& store_) {
    store_.SetBehaviour(BehaviourFromSettings());
    store_.SetPresenter(std::make_shared<PurchaseSheetPresenter>());
    // The store's calls are queued through MainThread instead of running where the store makes
    // them.
    store_.SetDispatcher([](std::function<void()> call_) { MainThread::AddThread(std::move(call_)); });
    // Opened last, so that the store already has its behaviour, presenter and dispatcher.
    store_.Open({eng::Platform::persistentDataPath(), eng::Platform::packagePath() / PRIVATE_KEY_FILE,
                 GameSettings::Instance()->GetString("app.packageId")});
}

platform::SandboxStoreBehaviour StoreSetup::BehaviourFromSettings() {
    const GameSettings& settings = *GameSettings::Instance();
    platform::SandboxStoreBehaviour behaviour;
    if (settings.Has("store.sandbox.init")) {
        const std::string strInit = settings.GetString("store.sandbox.init");
        const auto eInit = platform::SandboxStoreBehaviour::InitFromName(strInit);
        // An unknown name is logged and keeps the behaviour's built-in answer; the purchase
        // setting below works the same way.
        if (eInit == platform::SandboxStoreBehaviour::E_Init::NONE) {
            Debug::LogWarning("store.sandbox.init is not a known answer: " + strInit);
        } else {
            behaviour.eInit = eInit;
        }
    }
    if (settings.Has("store.sandbox.purchase")) {
        const std::string strPurchase = settings.GetString("store.sandbox.purchase");
        const auto ePurchase = platform::SandboxStoreBehaviour::PurchaseFromName(strPurchase);
        if (ePurchase == platform::SandboxStoreBehaviour::E_Purchase::NONE) {
            Debug::LogWarning("store.sandbox.purchase is not a known answer: " + strPurchase);
        } else {
            behaviour.ePurchase = ePurchase;
        }
    }
    // Milliseconds become seconds: the fallback of 200 gives 0.2.
    behaviour.nAnswerSeconds =
        static_cast<float>(settings.GetInt("store.sandbox.answerMilliseconds", 200)) / 1000.0f;
    // The sandbox sells every pack at the settings' prices, one per product in product order.
    const std::string strCurrency = settings.GetString("store.sandbox.currency");
    const std::vector<std::string> listPrice = settings.GetStringList("store.sandbox.prices");
    // Prices pair with items by position and the shorter list ends the loop: three items with two
    // prices give two products.
    for (std::size_t nIndex = 0;
         nIndex < InAppPurchaser::Instance()->inAppItems().size() && nIndex < listPrice.size(); ++nIndex) {
        const std::string& strPrice = listPrice[nIndex];
        // The price serves as both text and number: "USD" and "1.99" give "USD 1.99" and 1.99. It
        // must start with a number, since std::stod throws otherwise.
        behaviour.listProduct.push_back({InAppPurchaser::Instance()->inAppItems()[nIndex].productID, true,
                                         strCurrency + " " + strPrice, strCurrency, std::stod(strPrice)});
    }
    return behaviour;
}
