/*
 * Buys coin packs and hearts in the shop, both as the lobby's tab and as a popup, and checks the
 * wallet, the goods bar, the covers and the requests that reach the store. A purchase runs from
 * the tap on a pack through InAppPurchaser to CountingStore, which notes the request and passes it
 * to the sandbox store; that opens the purchase sheet, and its answer comes back over the main
 * thread queue. The purchaser and the service hooks are singletons that outlive a test, so the
 * fixture clears and binds them before each test and undoes it afterwards.
 */
#include "ResultPopupFixture.h"
#include "data/PlayerPrefsManager.h"
#include "data/Table_shopRow.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyButton.h"
#include "lobby/TopGoodsUI.h"
#include "platform/SandboxStore.h"
#include "platform/StoreProvider.h"
#include "popups/PopupCommon.h"
#include "popups/PopupGameFail.h"
#include "popups/PopupLack.h"
#include "popups/PopupShop.h"
#include "popups/ShopHeartItem.h"
#include "popups/ShopItem.h"
#include "services/InAppPurchaser.h"
#include "services/PurchaseSheet.h"
#include "services/PurchaseSheetPresenter.h"
#include "services/ServiceScreens.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using platform::SandboxStore;
using platform::SandboxStoreBehaviour;

/// The sandbox store behind a count of what the game asked of it.
class CountingStore : public platform::Store {
public:
    // Shares ownership of the sandbox, so the sandbox lives as long as this wrapper does.
    explicit CountingStore(std::shared_ptr<SandboxStore> store_) : _store(std::move(store_)) {}

    // The listener is handed on unchanged, so the sandbox answers the game directly and its
    // answers do not pass through this class. Only requests can be counted here.
    void Initialize(const platform::StoreConfig& config_, platform::StoreListener* listener_) override {
        ++nInitialize;
        _store->Initialize(config_, listener_);
    }
    [[nodiscard]] std::vector<platform::StoreProduct> Products() const override { return _store->Products(); }
    // Noted before the call is passed on, so a request is on the list whatever the sheet's
    // outcome, and a purchase started twice shows up as two entries.
    void InitiatePurchase(const std::string& strProductId_) override {
        listPurchase.push_back(strProductId_);
        _store->InitiatePurchase(strProductId_);
    }
    void ConfirmPendingPurchase(const platform::StorePurchase& purchase_) override {
        _store->ConfirmPendingPurchase(purchase_);
    }

    // Counts the calls, not the successes: a store that stays silent is counted as well.
    int nInitialize = 0;
    std::vector<std::string> listPurchase;

private:
    std::shared_ptr<SandboxStore> _store;
};

// Translates the services' cover kinds into the cover manager's. Raising and lowering both go
// through this function, so a cover is released under the same type it was raised with. Any kind
// not listed falls to AD, so a new one needs its own case if it is to be held separately.
CoverManager::E_Type CoverOf(ServiceScreens::E_Cover eCover_) {
    switch (eCover_) {
    case ServiceScreens::E_Cover::PURCHASE_INITIALIZE:
        return CoverManager::E_Type::PURCHASE_INITIALIZE;
    case ServiceScreens::E_Cover::IN_APP_PURCHASE:
        return CoverManager::E_Type::IN_APP_PURCHASE;
    default:
        return CoverManager::E_Type::AD;
    }
}

/// The game, the lobby and the popups with the advertising sandbox, the real sandbox store (the build's
/// signing key, the kit's purchase sheet) whose catalogue prices differ from the shop table's, and the
/// services' covers and messages on the real cover and common popup, as the boot binds them.
class Shop : public popup_test::ResultPopupFixture {
protected:
    // The order matters: the base fixture builds the managers the hooks reach for, the purchaser
    // is emptied before it can meet a new store, and the key is in the settings before a shop can
    // start the purchaser.
    void SetUp() override {
        ResultPopupFixture::SetUp();
        // The purchaser lives as long as the process: no store of an earlier test may answer here.
        InAppPurchaser::Instance()->Clear();
        BindServiceScreens();
        // The public key is read from the same package directory that holds the private key file
        // given to the sandbox in UseStore, so the two belong together. A file that cannot be
        // parsed or lacks the entry throws and ends the test in SetUp.
        std::ifstream in(std::filesystem::path(GLINTRA_PACKAGE_DIR) / "settings.json");
        const nlohmann::json shipped = nlohmann::json::parse(in);
        GameSettings::Instance()->Set("store.androidPublicKey", shipped.at("store.androidPublicKey"));
        UseStore(SandboxStoreBehaviour::E_Init::READY);
    }
    // Taken down in the opposite direction: the purchaser lets go before its store is removed, and
    // the hooks are unbound while the cover and popup managers they call still exist.
    void TearDown() override {
        InAppPurchaser::Instance()->Clear();
        platform::StoreProvider::Use(nullptr);
        ServiceScreens::Instance()->Unbind();
        ResultPopupFixture::TearDown();
    }

    static void BindServiceScreens() {
        ServiceScreens::Hooks hooks;
        hooks.onRaiseCover = [](ServiceScreens::E_Cover eCover_, float) {
            CoverManager::Instance()->ShowImmediately(CoverOf(eCover_));
        };
        hooks.onLowerCover = [](ServiceScreens::E_Cover eCover_) {
            CoverManager::Instance()->Hide(CoverOf(eCover_));
        };
        // The one action is given for both of the popup's callbacks, so the service hears back
        // through either of them.
        hooks.onShowMessageId = [](int nTextId_, ServiceScreens::Action onButton_) {
            PopupManager::Instance()
                ->Show<PopupCommon>(E_Resource::PopupCommon)
                ->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::OK, onButton_, onButton_)
                ->SetTextID(nTextId_);
        };
        ServiceScreens::Instance()->Bind(std::move(hooks));
    }
    // Puts a fresh sandbox behind the provider and replaces the one before it. A test that wants
    // another start behaviour has to call this before it first opens a shop, because opening the
    // shop is what initializes the store.
    void UseStore(SandboxStoreBehaviour::E_Init eInit_) {
        auto sandbox = std::make_shared<SandboxStore>();
        SandboxStoreBehaviour behaviour;
        behaviour.eInit = eInit_;
        // No simulated delay, so the tests wait for a condition with StepUntil and not for a fixed
        // time.
        behaviour.nAnswerSeconds = 0.0f;
        // The catalogue is built from the purchaser's own item list, so the product ids match what
        // the game will ask for and only the price texts are the sandbox's.
        for (const auto& item : InAppPurchaser::Instance()->inAppItems()) {
            behaviour.listProduct.push_back({item.productID, true, StorePrice(item.nShopID), "EUR", 1.0});
        }
        sandbox->SetBehaviour(behaviour);
        sandbox->SetPresenter(std::make_shared<PurchaseSheetPresenter>());
        // Answers are queued for the main thread instead of running where the sandbox produces
        // them, because they end up changing popups and other scene objects.
        sandbox->SetDispatcher([](std::function<void()> call_) { MainThread::AddThread(std::move(call_)); });
        // The store's data goes to the test's temporary directory, apart from the package
        // directory, from which only the key is taken.
        sandbox->Open({test.TempDir() / "data",
                       std::filesystem::path(GLINTRA_PACKAGE_DIR) / "store/sandbox-private.pem",
                       "com.glintra.test"});
        // The wrapper is kept in the fixture as well as in the provider, so a test can read its
        // counts while the game uses it.
        store = std::make_shared<CountingStore>(sandbox);
        platform::StoreProvider::Use(store);
    }
    /// The sandbox's price text of a pack: unlike any of the table's.
    static std::string StorePrice(int nShopId_) { return std::to_string(nShopId_ + 1) + ",49 €"; }

    /// The lobby's shop tab, opened by its tab button, once the store has answered.
    PopupShop* OpenTab() {
        EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonShop->button.Get()));
        PopupShop* shop = Lobby::Instance()->shop.Get();
        EXPECT_TRUE(StepUntil([shop] { return !shop->isLoading(); }));
        return shop;
    }
    void LeaveTab() { EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonPixel->button.Get())); }
    /// The shop popup, once the store has answered.
    PopupShop* OpenPopup() {
        auto* shop = PopupManager::Instance()->Show<PopupShop>(E_Resource::PopupShop);
        EXPECT_NE(shop, nullptr);
        EXPECT_TRUE(StepUntil([shop] { return !shop->isLoading(); }));
        return shop;
    }
    // Null while no sheet is on screen; the tests wait for both its appearance and its
    // disappearance through this.
    [[nodiscard]] PurchaseSheet* Sheet() const { return driver.Find<PurchaseSheet>("PurchaseSheet"); }
    static int PackCoins(int nShopId_) {
        return TableManager::Instance()->Get<Table_shopRow>(nShopId_)->quantity;
    }
    static int Flag() { return PlayerPrefsManager::GetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET); }
    static int Hearts() { return LifeManager::Instance()->currentLife(); }
    /// Flying goods land on the bar and its count finishes.
    void Land() { test.StepSeconds(1.5); }

    std::shared_ptr<CountingStore> store;
};

TEST_F(Shop, TheTabBuysACoinPackThroughTheSandboxStoreAndAHeartForAnAdvertisement) {
    // Starting from 0 lets the wait for any coins below stand for the arrival of the purchase, and
    // lets the final amount equal the pack's quantity.
    TopGoodsUI::Instance()->SetCoin(0);
    ASSERT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonShop->button.Get()));
    PopupShop* shop = Lobby::Instance()->shop.Get();
    ASSERT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SHOP);
    // Opening the tab is what starts the store, and it must do so just once.
    EXPECT_EQ(store->nInitialize, 1);
    EXPECT_FALSE(CoverManager::Instance()->IsHeldBy(CoverManager::E_Type::PURCHASE_INITIALIZE))
        << "the shop shows its own loading display instead of the store's cover";
    ASSERT_TRUE(StepUntil([shop] { return !shop->isLoading(); }));
    EXPECT_TRUE(shop->goProduct->activeSelf());
    EXPECT_TRUE(shop->goLobby->activeSelf());
    EXPECT_FALSE(shop->goPopup->activeSelf());
    for (int i = 0; i < static_cast<int>(PopupShop::COIN_PACK_COUNT); ++i) {
        // The loop index doubles as the shop id, so pack 0 has to read 1,49 € and pack 4 has to
        // read 5,49 €. A table price showing here would mean the store's answer was not used.
        EXPECT_EQ(shop->arrCoin[static_cast<std::size_t>(i)]->textPrice->text(), StorePrice(i)) << i;
    }
    EXPECT_EQ(shop->arrCoin[0]->textQuantity->text(), "1,200");

    ASSERT_TRUE(driver.Tap(shop->arrCoin[0]->button.Get()));
    // The stored flag is already 1 right after the tap, before the sheet appears, and has to be
    // PURCHASE_CLOSED once the coins are in.
    EXPECT_EQ(Flag(), 1);
    ASSERT_TRUE(StepUntil([this] { return Sheet() != nullptr; }));
    ASSERT_TRUE(driver.Tap(Sheet()->buttonBuy.Get()));
    // Both conditions are needed: the sheet can be gone before the coins are credited.
    ASSERT_TRUE(StepUntil([this] { return Sheet() == nullptr && UserInfo::Instance()->coin() > 0; }));
    Land();
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_1));
    // The wallet and the number drawn on the bar are separate values. The bar counts up while the
    // coins fly, so it is compared only after Land.
    EXPECT_EQ(TopGoodsUI::Instance()->shownCoin(), PackCoins(Table_shopRow::PRODUCT_1));
    EXPECT_EQ(Flag(), InAppPurchaser::PURCHASE_CLOSED);
    EXPECT_EQ(store->listPurchase, std::vector<std::string>{"product_1"});
    EXPECT_FALSE(CoverManager::Instance()->IsShowInHierarchy());

    // Offer 0 is paid with an advertisement, so the hearts must rise while the coins stay at the
    // pack's amount.
    const int hearts = Hearts();
    ASSERT_TRUE(driver.Tap(shop->arrHeart[0]->button.Get()));
    WatchAd();
    Land();
    EXPECT_EQ(Hearts(), hearts + GameConfig::SHOP_HEART_QUANTITY[0]);
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_1))
        << "the free heart costs no coins";
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SHOP);
}

TEST_F(Shop, HeartOffersTakeTheirPriceOrOpenTheLackPopupForCoins) {
    struct Case {
        int nCoins;
        std::size_t nOffer;
        bool bBought;
    };
    PopupShop* shop = OpenTab();
    // Each price is tried one coin short and at the exact amount: 999 and 1000 for offer 1, 3999
    // and 4000 for offer 2. The last case has coins to spare, and 4500 - 4000 must leave 500.
    for (const Case& c : {Case{999, 1, false}, Case{1000, 1, true}, Case{3999, 2, false}, Case{4000, 2, true},
                          Case{4500, 2, true}}) {
        const std::string where = std::to_string(c.nCoins) + " coins, offer " + std::to_string(c.nOffer);
        TopGoodsUI::Instance()->SetCoin(c.nCoins);
        // Read anew in each round, because the hearts bought in earlier rounds stay.
        const int hearts = Hearts();
        ASSERT_TRUE(driver.Tap(shop->arrHeart[c.nOffer]->button.Get())) << where;
        Land();
        auto* lack = Shown<PopupLack>(E_Resource::PopupLack);
        if (c.bBought) {
            EXPECT_EQ(lack, nullptr) << where;
            EXPECT_EQ(UserInfo::Instance()->coin(), c.nCoins - GameConfig::SHOP_HEART_PRICE[c.nOffer])
                << where;
            EXPECT_EQ(Hearts(), hearts + GameConfig::SHOP_HEART_QUANTITY[c.nOffer]) << where;
            continue;
        }
        ASSERT_NE(lack, nullptr) << where;
        EXPECT_EQ(lack->eType(), PopupLack::E_Type::COIN) << where;
        EXPECT_EQ(UserInfo::Instance()->coin(), c.nCoins) << where;
        EXPECT_EQ(Hearts(), hearts) << where;
        // The lack popup has to be closed before the next round; left open it would cover the
        // offers and be taken for that round's refusal.
        ASSERT_TRUE(driver.Tap(lack->buttonCoinCancel.Get())) << where;
        test.StepSeconds(ANIMATION_SECONDS);
    }
    // The lack popup's way to the shop, taken from the shop tab, leaves the tab as it is.
    TopGoodsUI::Instance()->SetCoin(0);
    ASSERT_TRUE(driver.Tap(shop->arrHeart[1]->button.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    bool bHidden = false;
    // IsHide alone would miss a tab that was closed and opened again within the step, so the
    // callback records any hiding in between.
    shop->delegateOnHide = [&bHidden] { bHidden = true; };
    ASSERT_TRUE(driver.Tap(Shown<PopupLack>(E_Resource::PopupLack)->buttonCoinShop.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SHOP);
    EXPECT_FALSE(shop->IsHide());
    EXPECT_FALSE(bHidden) << "the tab was not closed and opened again";
    // The callback holds a reference to a local variable. It is removed here because the shop is
    // hidden or destroyed only after the test body has returned, when that variable is gone.
    shop->delegateOnHide = nullptr;
    EXPECT_EQ(shop->arrHeart[1]->textPrice->text(), "1,000");
    EXPECT_EQ(shop->arrHeart[2]->textQuantity->text(), "25");
}

TEST_F(Shop, OneTapOnACoinPackStartsOnePurchaseHoweverOftenTheShopOpened) {
    // Three rounds open the tab and the popup in turn. If each opening added another listener to
    // the buttons or the purchaser, the single tap afterwards would start several purchases.
    for (int i = 0; i < 3; ++i) {
        OpenTab();
        LeaveTab();
        PopupShop* popup = OpenPopup();
        ASSERT_TRUE(driver.Tap(popup->buttonClose.Get()));
    }
    PopupShop* shop = OpenTab();
    ASSERT_TRUE(driver.Tap(shop->arrCoin[2]->button.Get()));
    ASSERT_TRUE(StepUntil([this] { return Sheet() != nullptr; }));
    ASSERT_TRUE(driver.Tap(Sheet()->buttonBuy.Get()));
    // The wallet is not set in this test, so the wait and the exact amount below both rely on it
    // starting at 0.
    ASSERT_TRUE(StepUntil([] { return UserInfo::Instance()->coin() > 0; }));
    Land();
    EXPECT_EQ(store->listPurchase, std::vector<std::string>{"product_3"});
    EXPECT_EQ(UserInfo::Instance()->coin(), PackCoins(Table_shopRow::PRODUCT_3));
    EXPECT_EQ(TopGoodsUI::Instance()->shownCoin(), PackCoins(Table_shopRow::PRODUCT_3));
    EXPECT_EQ(Sheet(), nullptr) << "no second sheet";
    EXPECT_EQ(Shown<PopupCommon>(E_Resource::PopupCommon), nullptr) << "no store error either";
}

TEST_F(Shop, TheBackKeyClosesTheShopPopupButNotTheShopTab) {
    PopupShop* tab = OpenTab();
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SHOP);
    EXPECT_FALSE(tab->IsHide());
    // At the shop tab the back key asks whether to quit, as on the other main places.
    auto* question = Shown<PopupCommon>(E_Resource::PopupCommon);
    ASSERT_NE(question, nullptr);
    // This press is meant for the question on top, so the tab must still be open after it.
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(tab->IsHide());

    PopupShop* popup = OpenPopup();
    // The popup and the tab share one class and differ by which of the two title objects is
    // active, the reverse of what the tab shows.
    EXPECT_TRUE(popup->goPopup->activeSelf());
    EXPECT_FALSE(popup->goLobby->activeSelf());
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupShop));
    EXPECT_FALSE(tab->IsHide()) << "the tab under it stays";
}

TEST_F(Shop, LeavingTheTabDetachesTheGoodsBarAndLeavesItOverTheLobby) {
    eng::Transform* bar = TopGoodsUI::Instance()->transform();
    // Among siblings a higher index is drawn later and so on top. The bar has to start above the
    // lobby and return to exactly this index, or it could end up hidden behind it.
    const int home = bar->GetSiblingIndex();
    ASSERT_GT(home, Lobby::Instance()->transform()->GetSiblingIndex());
    OpenTab();
    LeaveTab();
    EXPECT_TRUE(Lobby::Instance()->shop->IsHide());
    EXPECT_EQ(bar->GetSiblingIndex(), home);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
}

TEST_F(Shop, AStoreThatNeverAnswersShowsTheTablePricesAfterFiveSeconds) {
    // Replaces the answering store from SetUp before the first shop is opened, so the purchaser
    // meets only the silent one.
    UseStore(SandboxStoreBehaviour::E_Init::SILENT);
    ASSERT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonShop->button.Get()));
    PopupShop* shop = Lobby::Instance()->shop.Get();
    // The two steps look at the shop half a second before the limit and half a second after it:
    // still loading at the first, showing prices at the second.
    test.StepSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS - 0.5f);
    EXPECT_TRUE(shop->isLoading());
    test.StepSeconds(1.0);
    ASSERT_FALSE(shop->isLoading());
    EXPECT_EQ(shop->arrCoin[4]->textPrice->text(),
              InAppPurchaser::GetPriceStringFromTable(Table_shopRow::PRODUCT_5));
    // The literal text pins the table's value, since the comparison above would also hold if both
    // sides were wrong in the same way. The sandbox would have given 5,49 € for this pack.
    EXPECT_EQ(shop->arrCoin[4]->textPrice->text(), "$19.99");
    EXPECT_FALSE(CoverManager::Instance()->IsShowInHierarchy());
}

TEST_F(Shop, TheLackPopupsShopButtonOpensTheTabInTheLobbyAndThePopupInAGame) {
    PopupLack* lack = PopupLack::Open(PopupLack::E_Type::COIN);
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_TRUE(driver.Tap(lack->buttonCoinShop.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SHOP);
    EXPECT_FALSE(Lobby::Instance()->shop->IsHide());
    EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupShop));
    // Back to the pixel tab, because EnterGame starts from the world map there.
    LeaveTab();

    EnterGame();
    FailGame();
    test.StepSeconds(ANIMATION_SECONDS);
    // One coin below the price of a continue, so the fail popup has to open the lack popup. It is
    // also the 999 expected on the shop's strip below.
    TopGoodsUI::Instance()->SetCoin(GameConfig::CONTINUE_COIN - 1);
    ASSERT_TRUE(driver.Tap(Shown<PopupGameFail>(E_Resource::PopupGameFail)->buttonCoinContinue.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    ASSERT_EQ(Shown<PopupLack>(E_Resource::PopupLack), lack);
    ASSERT_TRUE(driver.Tap(lack->buttonCoinShop.Get()));
    // Looked up without stepping time, so the shop has to be showing as soon as the tap is
    // handled.
    auto* shop = Shown<PopupShop>(E_Resource::PopupShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->isLobby);
    ASSERT_TRUE(StepUntil([shop] { return !shop->isLoading(); }));
    EXPECT_EQ(shop->textCoin->text(), "999") << "its goods strip shows the bar's coins";
    // Inside a game the shop opens as a popup over the failed game. Moving to the shop tab would
    // leave that game and lose the chance to continue it.
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameFail))
        << "the fail popup waits under it";
}

} // namespace
