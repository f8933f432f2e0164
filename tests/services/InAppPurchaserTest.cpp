/*
 * Buys packs through InAppPurchaser and the sandbox store and checks coins, saved flag, screen
 * cover and the store's record. Purchase opens the flag and shows the sheet; the answer goes to
 * the store, whose delivery reaches ProcessPurchase, which grants only on a valid signature and
 * then lets the store forget the purchase. The player's records and the store's ledger lie in one
 * data folder, and Restart reads both again, so a test can stop the game between any two of these
 * steps. InitializeReady comes before Purchase.
 */
#include "services/PurchaserFixture.h"

#include "data/DataFixture.h"
#include "data/PlayerPrefsManager.h"
#include "data/Table_shopRow.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/ui/Button.h"
#include "platform/SandboxStore.h"
#include "platform/StoreProvider.h"
#include "services/InAppPurchaser.h"
#include "services/PurchaseSheet.h"
#include "services/PurchaseSheetPresenter.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace services_test {
namespace {

TEST_F(InAppPurchaserTest, BuyingAPackCreditsItsCoinsOnceAndTheStoreForgetsIt) {
    InitializeReady();
    std::vector<std::string> listCompleted;
    InAppPurchaser::Instance()->Purchase("product_2",
                                         [&](const std::string& strId_) { listCompleted.push_back(strId_); });
    // The flag is up as soon as Purchase returns, before a sheet is seen, so a game that stops
    // from here on leaves a mark of the open purchase.
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(record.Covered(E_Cover::IN_APP_PURCHASE));
    ASSERT_TRUE(StepUntil([&] { return Sheet() != nullptr; }));
    ASSERT_TRUE(driver.Tap(Sheet()->buttonBuy.Get()));
    ASSERT_TRUE(StepUntil([&] { return !listCompleted.empty(); }));
    // Gives a second delivery or a late message time to appear; the exact comparisons below would
    // then fail.
    Settle();

    EXPECT_EQ(listCompleted, std::vector<std::string>{"product_2"});
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_2));
    // The saved amount is checked besides the one in memory, since only the saved one survives a
    // restart.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN),
              PackCoins(Table_shopRow::PRODUCT_2));
    EXPECT_EQ(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    EXPECT_FALSE(record.Covered(E_Cover::IN_APP_PURCHASE));
    EXPECT_TRUE(store->undeliveredPurchases().empty());
    EXPECT_TRUE(record.listMessageId.empty());
    EXPECT_EQ(Sheet(), nullptr);

    // A purchase still in the ledger would be delivered again by this start and double the coins.
    Restart();
    InitializeReady();
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_2))
        << "a completed purchase is not delivered again";
}

TEST_F(InAppPurchaserTest, CancelOnTheSheetCreditsNothing) {
    InitializeReady();
    int nCompleted = 0;
    InAppPurchaser::Instance()->Purchase("product_1", [&](const std::string&) { ++nCompleted; });
    ASSERT_TRUE(StepUntil([&] { return Sheet() != nullptr; }));
    ASSERT_TRUE(driver.Tap(Sheet()->buttonCancel.Get()));
    // The wait is for the message, because a cancelled purchase does not call the completion
    // callback.
    ASSERT_TRUE(StepUntil([&] { return !record.listMessageId.empty(); }));
    Settle();
    EXPECT_EQ(record.listMessageId, std::vector<int>{Table_stringtableRow::PURCHASE_CANCEL});
    EXPECT_EQ(nCompleted, 0);
    EXPECT_EQ(UserInfo::Instance()->coin(), 0);
    EXPECT_EQ(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    EXPECT_FALSE(record.Covered(E_Cover::IN_APP_PURCHASE));
    EXPECT_TRUE(store->undeliveredPurchases().empty());
}

/// A store listener that holds every purchase back, so its genuine receipts stay in the record.
class HoldingListener : public platform::StoreListener {
public:
    void OnInitialized() override { bReady = true; }
    void OnInitializeFailed(E_InitFailure) override {}
    E_ProcessResult ProcessPurchase(const StorePurchase&) override {
        ++nProcessed;
        // PENDING tells the store that the purchase is not finished, so it stays among the
        // undelivered ones, where GenuinePurchase picks it up.
        return E_ProcessResult::PENDING;
    }
    void OnPurchaseFailed(const StorePurchase&, E_PurchaseFailure) override {}
    // Atomic because the seller store is given no dispatcher, so its calls may come from a thread
    // other than the one that polls these.
    std::atomic<bool> bReady{false};
    std::atomic<int> nProcessed{0};
};

/// Answers every sheet with Buy at once.
class BuyingPresenter : public platform::StorePresenter {
public:
    // Answers inside the call itself, so no sheet object and no tap are needed.
    void Present(const platform::PurchaseSheetRequest&, std::function<void(bool)> onAnswer_) override {
        onAnswer_(true);
    }
};

// One way to alter a receipt: tamper edits the payload in place, and bGranted says whether coins
// must still be credited.
struct ReceiptCase {
    const char* szName;
    std::function<void(nlohmann::json& payload_)> tamper;
    bool bGranted;
};
void PrintTo(const ReceiptCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class ReceiptTest : public InAppPurchaserTest, public ::testing::WithParamInterface<ReceiptCase> {
protected:
    /// A genuine sandbox purchase of the cheapest pack, taken from the store's record.
    StorePurchase GenuinePurchase() {
        // A second store beside the fixture's, with its own folder but the same private key, so
        // its signatures fit the public key in the game's settings while its purchases stay out of
        // the player's ledger.
        auto seller = std::make_shared<SandboxStore>();
        platform::SandboxStoreBehaviour behaviour;
        behaviour.nAnswerSeconds = 0.0f;
        behaviour.listProduct.push_back({"product_1", true, "USD 0.99", "USD", 0.99});
        seller->SetBehaviour(behaviour);
        seller->SetPresenter(std::make_shared<BuyingPresenter>());
        seller->Open(
            {test.TempDir() / "seller", PackageFile("store/sandbox-private.pem"), "com.glintra.test"});
        // The listener is a member of the fixture and so outlives this local store, which is
        // handed its address.
        seller->Initialize({"", {"product_1"}}, &listener);
        EXPECT_TRUE(StepUntil([&] { return listener.bReady.load(); }));
        seller->InitiatePurchase("product_1");
        // Its answers end with the delivery; none is left to reach the listener after the test.
        EXPECT_TRUE(StepUntil([&] { return listener.nProcessed.load() == 1; }));
        return seller->undeliveredPurchases().front();
    }

    HoldingListener listener;
};

TEST_P(ReceiptTest, OnlyASignatureOverTheDeliveredDataGrants) {
    std::filesystem::create_directories(test.TempDir() / "seller");
    StorePurchase purchase = GenuinePurchase();
    // The receipt is nested text: an outer object whose "Payload" is a JSON string, which holds
    // the purchase data as another string, "json", beside its "signature". Each layer is parsed,
    // changed and written back on its own.
    nlohmann::json receipt = nlohmann::json::parse(purchase.strReceipt);
    nlohmann::json payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
    GetParam().tamper(payload);
    // Writing the payload anew may reorder its keys, but the inner "json" string keeps its exact
    // characters; that is why the untouched case still verifies.
    receipt["Payload"] = payload.dump();
    purchase.strReceipt = receipt.dump();
    // The purchase names the same product as the altered data, so a mismatch between the two
    // cannot be the reason for a refusal; only the signature can tell.
    purchase.strProductId = nlohmann::json::parse(payload.at("json").get<std::string>()).at("productId");

    // Called directly, without a store in between, so the result the store would get can be
    // compared.
    const auto eResult = InAppPurchaser::Instance()->ProcessPurchase(purchase);
    const int nCoins = UserInfo::Instance()->coin();
    if (GetParam().bGranted) {
        EXPECT_EQ(eResult, platform::StoreListener::E_ProcessResult::COMPLETE);
        EXPECT_EQ(nCoins, PackCoins(Table_shopRow::PRODUCT_1));
    } else {
        EXPECT_EQ(eResult, platform::StoreListener::E_ProcessResult::PENDING) << "the store keeps it";
        EXPECT_EQ(nCoins, 0);
        EXPECT_FALSE(InAppPurchaser::IsGranted(purchase.strTransactionId));
        // A refused receipt must not close the purchase, as it may still be delivered in good
        // order later.
        EXPECT_NE(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    }
}

// Turns a receipt for product_1 into one for product_5 and leaves the signature as it was, so it
// no longer covers the data.
void RelabelAsBiggestPack(nlohmann::json& payload_) {
    nlohmann::json data = nlohmann::json::parse(payload_.at("json").get<std::string>());
    data["productId"] = "product_5";
    payload_["json"] = data.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptTest,
    ::testing::Values(ReceiptCase{"Untouched", [](nlohmann::json&) {}, true},
                      ReceiptCase{"DataRelabelled", RelabelAsBiggestPack, false},
                      ReceiptCase{"SignatureOfOtherData",
                                  [](nlohmann::json& payload_) {
                                      std::string strSignature = payload_.at("signature");
                                      // 'A' becomes 'B' and anything else becomes 'A', so the text
                                      // always changes while its length stays the same.
                                      strSignature[10] = strSignature[10] == 'A' ? 'B' : 'A';
                                      payload_["signature"] = strSignature;
                                  },
                                  false},
                      ReceiptCase{"NoSignature",
                                  [](nlohmann::json& payload_) { payload_.erase("signature"); }, false}),
    [](const ::testing::TestParamInfo<ReceiptCase>& info_) { return std::string(info_.param.szName); });

TEST_F(InAppPurchaserTest, APurchasePaidButNotProcessedIsDeliveredAtTheNextStartAndGrantedOnce) {
    InitializeReady();
    InAppPurchaser::Instance()->Purchase("product_3", [](const std::string&) {});
    ASSERT_TRUE(StepUntil([&] { return Sheet() != nullptr; }));
    // Buy, then the game stops before another frame: the store has been paid and has written its record,
    // but the delivery is still queued for the main thread of a process that is gone.
    Sheet()->Answer(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sleeps instead of using StepUntil: a stepped frame would run the queued delivery on the main
    // thread and grant the coins, which is just what must not happen yet.
    while (store->undeliveredPurchases().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(store->undeliveredPurchases().size(), 1u);
    const std::filesystem::path ledger = DataFolder() / platform::SandboxPurchaseLedger::FILE_NAME;
    // Kept so that the ledger can later be put back to "paid but not confirmed".
    const std::string strPaidRecord = ReadText(ledger);
    Restart();
    // Runs whatever the stopped store had queued; none of it may grant anything.
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), 0) << "the stopped process granted nothing";
    EXPECT_EQ(Flag(), 1) << "the purchase is still open";

    std::vector<std::string> listDelivered;
    // Not InitializeReady, whose delivery callback ignores the product id. No Purchase call is
    // made in this run, so the product is reported through this second callback.
    InAppPurchaser::Instance()->Initialize(
        [] {},
        [&listDelivered](const std::string& strProductId_) { listDelivered.push_back(strProductId_); });
    ASSERT_TRUE(StepUntil([] { return UserInfo::Instance()->coin() > 0; }));
    Settle();
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_3));
    EXPECT_EQ(listDelivered, std::vector<std::string>{"product_3"});
    EXPECT_EQ(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    EXPECT_TRUE(store->undeliveredPurchases().empty());

    // Stopped again after the coins were saved but before the store heard "complete": delivered once
    // more, confirmed, and not granted twice.
    std::ofstream(ledger, std::ios::trunc) << strPaidRecord;
    Restart();
    InitializeReady();
    Settle();
    // The coins were saved with the first delivery, so the same transaction coming again must
    // leave one pack's worth, not two.
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_3));
    EXPECT_TRUE(store->undeliveredPurchases().empty());
}

} // namespace
} // namespace services_test
