#pragma once

#include "services/AdFixture.h"

#include "data/DataFixture.h"
#include "data/PlayerPrefsManager.h"
#include "data/Table_shopRow.h"
#include "data/UserInfo.h"
#include "platform/SandboxStore.h"
#include "platform/StoreProvider.h"
#include "services/InAppPurchaser.h"
#include "services/PurchaseSheet.h"
#include "services/PurchaseSheetPresenter.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace services_test {

using E_Cover = ServiceScreens::E_Cover;
using platform::SandboxStore;
using platform::StorePurchase;

inline std::string ReadText(const std::filesystem::path& file_) {
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The purchaser over the real sandbox store (the build's signing key, the kit's sheet, answers through
/// the main-thread dispatcher), with the player's records in the test's data folder.
class InAppPurchaserTest : public AdFixture {
protected:
    static constexpr const char* USER = "abc";

    void SetUp() override {
        AdFixture::SetUp();
        PlayerPrefsManager::SetUID(USER);
        UserInfo::Instance()->Initialize();
        nlohmann::json shipped = nlohmann::json::parse(ReadText(PackageFile("settings.json")));
        GameSettings::Instance()->Set("store.androidPublicKey", shipped.at("store.androidPublicKey"));
        StartStore();
    }
    void TearDown() override {
        InAppPurchaser::Instance()->Clear();
        platform::StoreProvider::Use(nullptr);
        store.reset();
        PlayerPrefsManager::Reset();
        AdFixture::TearDown();
    }

    static std::filesystem::path PackageFile(const char* szName_) {
        return std::filesystem::path(GLINTRA_PACKAGE_DIR) / szName_;
    }
    /// The player's folder, also the store's.
    static std::filesystem::path DataFolder() { return eng::Platform::persistentDataPath(); }

    /// A store process as a start of the game finds it: the record of the data folder read again.
    void StartStore(
        platform::SandboxStoreBehaviour::E_Init eInit_ = platform::SandboxStoreBehaviour::E_Init::READY,
        platform::SandboxStoreBehaviour::E_Purchase ePurchase_ =
            platform::SandboxStoreBehaviour::E_Purchase::SHEET) {
        store = std::make_shared<SandboxStore>();
        platform::SandboxStoreBehaviour behaviour;
        behaviour.nAnswerSeconds = 0.0f;
        behaviour.eInit = eInit_;
        behaviour.ePurchase = ePurchase_;
        for (const auto& item : InAppPurchaser::Instance()->inAppItems()) {
            behaviour.listProduct.push_back({item.productID, true, "USD 0.99", "USD", 0.99});
        }
        store->SetBehaviour(behaviour);
        store->SetPresenter(std::make_shared<PurchaseSheetPresenter>());
        store->SetDispatcher([](std::function<void()> call_) { MainThread::AddThread(std::move(call_)); });
        store->Open({DataFolder(), PackageFile("store/sandbox-private.pem"), "com.glintra.test"});
        platform::StoreProvider::Use(store);
    }
    /// The game stops: its store goes with whatever it had not yet handed over, the purchaser forgets it,
    /// and the next start reads the player's records again.
    void Restart() {
        InAppPurchaser::Instance()->Clear();
        StartStore();
        UserInfo::Instance()->Initialize();
    }
    void InitializeReady() {
        bool bReady = false;
        InAppPurchaser::Instance()->Initialize([&bReady] { bReady = true; }, [](const std::string&) {});
        ASSERT_TRUE(StepUntil([&] { return bReady; }));
        ASSERT_TRUE(InAppPurchaser::Instance()->IsInitialized());
    }
    [[nodiscard]] PurchaseSheet* Sheet() const { return driver.Find<PurchaseSheet>("PurchaseSheet"); }
    static int PackCoins(int nShopId_) {
        return TableManager::Instance()->Get<Table_shopRow>(nShopId_)->quantity;
    }
    static int Flag() { return PlayerPrefsManager::GetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET); }

    std::shared_ptr<SandboxStore> store;
};

} // namespace services_test
