/*
 * Runs the real boot with the game modules and the sandbox store, and checks what happens at
 * start-up to a purchase that was left open. Three starting states are covered: no flag stored, a
 * flag saying closed, and an open flag with a signed purchase still in the store's ledger.
 * Preferences and ledger have to be written before the scene loads, because the boot acts on them.
 * After that the tests step frames with real time between them and watch the cover, the message
 * popup, the notice queue and the player's coins.
 */
#include "boot/RealContainerScene.h"

#include "boot/GameModules.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/Table_shopRow.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "game/TutorialManager.h"
#include "lobby/SequenceNotice.h"
#include "platform/SandboxPurchaseLedger.h"
#include "platform/SandboxReceiptSigner.h"
#include "popups/CoverManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "services/InAppPurchaser.h"
#include "services/StoreSetup.h"
#include "ui/LocalizationText.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace boot_test {
namespace {

/// The real boot with the package's settings (the sandbox store answers after 200 ms of real time).
class StartUpNotice : public RealContainerScene {
protected:
    // The base set-up reads the settings into a local object for the bundle manager. The shared
    // GameSettings instance is separate, so it is loaded here as well, before a test loads the
    // scene.
    void SetUp() override {
        RealContainerScene::SetUp();
        GameModules::AddAll();
        ASSERT_TRUE(GameSettings::Instance()->Load(GLINTRA_PACKAGE_DIR, {}));
    }
    void TearDown() override {
        // The purchaser is a shared instance that would carry its state into the next test, so it
        // is cleared here.
        InAppPurchaser::Instance()->Clear();
        RealContainerScene::TearDown();
    }
    /// Frames with real time between them, since the store answers from its own thread.
    bool StepUntil(const std::function<bool()>& condition_, double nSeconds_ = 20.0) {
        // The condition is tried before the first step, so one that already holds costs no frame.
        // It is asked once more at the end, so success in the last frame before the deadline still
        // counts. It may be called many times and has to allow for that.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(nSeconds_);
        while (!condition_() && std::chrono::steady_clock::now() < deadline) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition_();
    }
    // Before the cover manager exists this reads as not covered, so it can be asked from the first
    // frame of the boot on.
    static bool ConsumeCovered() {
        return CoverManager::HasInstance() &&
               CoverManager::Instance()->IsHeldBy(CoverManager::E_Type::IN_APP_PURCHASE_CONSUME);
    }
    // A finished boot has removed its start screen. A stopped one keeps it, so waiting for this on
    // a failed boot runs into the time limit and fails the test.
    static bool BootDone() { return Container::HasInstance() && !Container::Instance()->initScreen; }
    /// The player's preferences before the boot binds them (the device id is the user id).
    static void BindPlayer() { PlayerPrefsManager::SetUID(eng::Platform::deviceUniqueIdentifier()); }
    // A popup that exists but is hidden gives null as well, so null means no message on screen.
    static PopupCommon* Message() {
        auto* popup = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
        return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
    }
};

TEST_F(StartUpNotice, AFirstStartRunsThePurchaseNoticeAndTheCoverComesDownWhenTheStoreAnswers) {
    eng::SceneManager::LoadScene("Container");
    ASSERT_TRUE(StepUntil(BootDone));
    EXPECT_FALSE(PlayerPrefsManager::HasKey(PlayerPrefsManager::PURCHASE_ERROR_MARKET));
    EXPECT_TRUE(ConsumeCovered()) << "no flag yet counts as a purchase left open";
    // The limit is 3 seconds against a store answer after 200 ms, which leaves a slow machine
    // plenty of room.
    ASSERT_TRUE(StepUntil([] { return !ConsumeCovered(); }, 3.0)) << "down once the store has answered";
    EXPECT_TRUE(InAppPurchaser::Instance()->IsInitialized());
    EXPECT_TRUE(SequenceNotice::Instance()->queue().empty());
    EXPECT_EQ(Message(), nullptr) << "nothing was delivered";
    EXPECT_EQ(CoverManager::Instance()->reasonCount(), 0);
    // A fresh player is pointed at level 1 once the cover is gone.
    ASSERT_TRUE(TutorialManager::HasInstance());
    EXPECT_TRUE(TutorialManager::Instance()->isShown());
    EXPECT_EQ(TutorialManager::Instance()->type(), TutorialManager::E_Type::THUMBNAIL);
}

TEST_F(StartUpNotice, WithNoPurchaseOpenTheQueueIsEmptyAndCompletesAtOnce) {
    // The player is bound before the flag is written, so that the flag is stored under the same
    // user id the boot will read it from.
    BindPlayer();
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, InAppPurchaser::PURCHASE_CLOSED);
    eng::SceneManager::LoadScene("Container");
    bool bEverCovered = false;
    ASSERT_TRUE(StepUntil([&bEverCovered] {
        // Sampled at every step and gathered with `|=`, so a cover that went up and came down
        // again during the boot is still noticed. A single look at the end would miss it.
        bEverCovered |= ConsumeCovered();
        return BootDone();
    }));
    test.StepFrames(5);
    EXPECT_FALSE(bEverCovered || ConsumeCovered());
    EXPECT_FALSE(InAppPurchaser::Instance()->IsInitialized()) << "the store was not asked";

    SequenceNotice* notice = SequenceNotice::Instance();
    // Starts the queue afresh after the boot's own run, so the count below comes from the two
    // calls made here.
    notice->Reset();
    EXPECT_TRUE(notice->queue().empty());
    int nCompleted = 0;
    notice->SetOnComplete([&nCompleted] { ++nCompleted; });
    notice->ShowBySequence();
    // The second call finds the completion already used up, so the count stays at 1.
    notice->ShowBySequence();
    EXPECT_EQ(nCompleted, 1);
}

TEST_F(StartUpNotice, APurchaseTheStoreStillHoldsIsAnnouncedAndItsButtonContinuesTheQueue) {
    // What a run stopped between payment and delivery leaves: the store's record of a signed purchase.
    platform::SandboxReceiptSigner signer;
    ASSERT_TRUE(signer.LoadKey(std::filesystem::path(GLINTRA_PACKAGE_DIR) / StoreSetup::PRIVATE_KEY_FILE));
    // Dumped once and kept, because a signature covers exact bytes: the same string is signed and
    // placed in the payload. Dumping the object again in another form would break the match.
    const std::string strData = nlohmann::json{
        {"orderId", "GPA.test-1"},
        {"packageName", GameSettings::Instance()->GetString("app.packageId")},
        {"productId", InAppPurchaser::PRODUCT_ID_1},
        {"purchaseTime", 1700000000},
        {"purchaseState", 0},
        {"purchaseToken",
         "token-1"}}.dump();
    // The texts are nested: the purchase data is a string inside the payload, and the payload is a
    // string inside the receipt, so each level is dumped before it goes into the next.
    const std::string strPayload =
        nlohmann::json{{"json", strData}, {"signature", signer.Sign(strData)}}.dump();
    platform::SandboxPurchaseLedger ledger;
    // Opened on the folder the platform was installed with, so the store started by the boot finds
    // this record.
    ledger.Open(DataFolder());
    ledger.Add({InAppPurchaser::PRODUCT_ID_1, "token-1",
                nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", "token-1"}, {"Payload", strPayload}}
                    .dump()});
    BindPlayer();
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET, 1);

    eng::SceneManager::LoadScene("Container");
    ASSERT_TRUE(StepUntil([] { return Message() != nullptr; }));
    PopupCommon* popup = Message();
    EXPECT_EQ(popup->descText->stringTableID, Table_stringtableRow::PURCHASE_RETRY_COMPLETE);
    // The expected amount is read from the shop table, so a changed quantity does not break the
    // test. The equality below also relies on the player starting with no coins.
    const int nCoins = TableManager::Instance()->Get<Table_shopRow>(Table_shopRow::PRODUCT_1)->quantity;
    EXPECT_EQ(UserInfo::Instance()->coin(), nCoins);
    // Delivery has to close the flag as well, or the next start would take the purchase for an
    // open one.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET),
              InAppPurchaser::PURCHASE_CLOSED);

    test.StepSeconds(0.5);
    ASSERT_TRUE(driver.Tap(popup->buttonOne()));
    test.StepFrames(2);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_TRUE(SequenceNotice::Instance()->queue().empty());
    EXPECT_FALSE(ConsumeCovered());
    EXPECT_EQ(UserInfo::Instance()->coin(), nCoins) << "announced once, granted once";
}

} // namespace
} // namespace boot_test
