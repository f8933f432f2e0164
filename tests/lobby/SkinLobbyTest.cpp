/*
 * Checks the skin shop from the cell grid to the tile game's buttons. A player's coins and skins
 * are set in Prepare, the screen is opened by its tab, and a purchase or a choice must then show
 * in four places at once: the player's record, the marked cell, the preview and the game's column
 * buttons. Derived fixtures change the starting data and then call the base Prepare, which writes
 * it. The helpers check those places in the same way for each test, with skin 0 as the plain look
 * that has no pictures.
 */
#include "LobbyFixture.h"

#include "data/Table_skinRow.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "lobby/LobbyButton.h"
#include "lobby/SkinLobby.h"
#include "lobby/SkinLobbyThumb.h"
#include "lobby/TopGoodsUI.h"
#include "popups/PopupLack.h"
#include "popups/PopupManager.h"
#include "ui/ButtonSkinInfo.h"
#include "ui/CommonResource.h"
#include "ui/LocalizationText.h"

namespace {

using lobby_test::LobbyFixture;

/// The skin screen of the lobby, reached through its tab.
class SkinScreen : public LobbyFixture {
protected:
    /// Coins and skins of the player before the boot fills the screen.
    int nCoin = 0;
    // The owned skins come first and the skin in use second, so this player owns and wears only
    // skin 0.
    MyButtonSkin skins{{0}, 0};

    // Writes nCoin and skins as they stand at this moment, so a derived fixture must set them
    // before it calls this.
    void Prepare() override {
        UserInfo::Instance()->SetCoin(nCoin);
        UserInfo::Instance()->SetButtonSkin(skins);
    }
    // Goes through the tab like a player, and the place is checked before the screen is handed
    // out.
    SkinLobby* OpenSkins() {
        EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonSkin->button.Get()));
        EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SKIN);
        return Screen();
    }
    // Fetches the screen from the lobby without opening it, so the static helpers can use it too.
    static SkinLobby* Screen() {
        return Lobby::Instance()->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>();
    }
    // Prices come from the skin table, so the tests hold when a price is changed there.
    static int Price(int nSkin_) { return CommonResource::Instance()->GetButtonSkin(nSkin_)->row()->coin; }
    /// The cells that carry the chosen mark.
    static std::vector<int> Marked() {
        // Gathers each marked cell instead of stopping at the first, so a mark left behind on the
        // old skin makes the comparison fail.
        std::vector<int> marked;
        for (std::size_t i = 0; i < Screen()->thumbCount(); ++i) {
            if (Screen()->thumb(static_cast<int>(i))->isSelected()) {
                marked.push_back(static_cast<int>(i));
            }
        }
        return marked;
    }
    /// The tile game's column buttons wear skin `nSkin_`'s pictures.
    static void ExpectGameWears(int nSkin_) {
        const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(nSkin_);
        Game* game = Game::Instance();
        for (std::size_t i = 0; i < 4; ++i) {
            eng::Image* icon = game->arrButtonImage[i].Get();
            // Skin 0 is a case of its own: the picture objects are switched off, so no sprite is
            // compared.
            if (nSkin_ == 0) {
                EXPECT_FALSE(icon->gameObject()->activeSelf()) << "the plain buttons carry no picture";
            } else {
                EXPECT_TRUE(icon->gameObject()->activeSelf()) << i;
                EXPECT_EQ(icon->sprite(), skin->skinArt.ColumnIcon(static_cast<int>(i))) << i;
            }
        }
    }
    // The shown coins count towards the stored ones over COIN_COUNT_SECONDS. The extra 0.2 seconds
    // lets that finish, so both numbers can be held to the same value.
    void ExpectCoins(int nCoin_) {
        test.StepSeconds(TopGoodsUI::COIN_COUNT_SECONDS + 0.2);
        EXPECT_EQ(UserInfo::Instance()->coin(), nCoin_);
        EXPECT_EQ(TopGoodsUI::Instance()->shownCoin(), nCoin_);
    }
};

// Pins the grid and the starting looks for a player with the plain skin alone.
TEST_F(SkinScreen, TwelveSkinsMakeThreeRowsOfFourOwnedAndLockedLooks) {
    SkinLobby* screen = OpenSkins();
    ASSERT_EQ(screen->thumbCount(), 12u);
    for (int i = 0; i < 12; ++i) {
        const SkinLobbyThumb* cell = screen->thumb(i);
        const eng::Vector3 at = cell->transform()->localPosition();
        // The remainder by four picks the column and the quotient the row: cell 6 stands in column
        // 2 of row 1, one ROW_SPACE below the first row.
        EXPECT_FLOAT_EQ(at.x, SkinLobby::CELL_X[static_cast<std::size_t>(i % 4)]) << i;
        EXPECT_FLOAT_EQ(at.y, SkinLobby::FIRST_ROW_Y - SkinLobby::ROW_SPACE * static_cast<float>(i / 4)) << i;
        EXPECT_EQ(cell->imageIcon->color(), i == 0 ? eng::Color::White() : SkinLobbyThumb::LOCKED_TINT) << i;
        // An owned skin shows no purchase button, and a locked one shows it with its price.
        EXPECT_EQ(cell->buttonPurchase->gameObject()->activeSelf(), i != 0) << i;
        if (i != 0) {
            EXPECT_EQ(cell->textCoin->text(), std::to_string(Price(i))) << i;
        }
    }
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_FALSE(screen->goPreview->activeSelf()) << "the plain skin has no preview";
}

/// A skin list cut to a count before the boot builds the cells.
class SkinCount : public SkinScreen, public ::testing::WithParamInterface<int> {
protected:
    // Keeps the first GetParam() skins and drops the rest. The count must not be larger than the
    // list, or the iterator would point past its end.
    void Prepare() override {
        SkinScreen::Prepare();
        std::vector<ButtonSkinInfo>& all = CommonResource::Instance()->arrButtonSkin;
        all.erase(all.begin() + GetParam(), all.end());
    }
};

// Integer division cuts the count to full rows: 9 / 4 * 4 = 8, and 3 / 4 * 4 = 0. Asking for the
// cell just past the last one must give null.
TEST_P(SkinCount, OnlyFullRowsGetCells) {
    const int count = GetParam();
    SkinLobby* screen = OpenSkins();
    EXPECT_EQ(screen->thumbCount(), static_cast<std::size_t>(count / 4 * 4));
    EXPECT_EQ(screen->thumb(count / 4 * 4), nullptr) << "the first skin past the last full row has no cell";
}

// One skin over two rows, less than a single row, and exactly two rows.
INSTANTIATE_TEST_SUITE_P(Skins, SkinCount, ::testing::Values(9, 3, 8),
                         [](const ::testing::TestParamInfo<int>& info_) {
                             // Gives names such as "9Skins", which use only characters that Google
                             // Test accepts.
                             return std::to_string(info_.param) + "Skins";
                         });

class SkinPurchase : public SkinScreen {
protected:
    // The player starts with exactly the price of skin 3. The amount is set before the base
    // Prepare stores it.
    void Prepare() override {
        nCoin = Price(3);
        SkinScreen::Prepare();
    }
};

// Spending the last coin is the edge case: a balance equal to the price must be enough. Buying
// also puts the skin on, with no second tap.
TEST_F(SkinPurchase, BuyingWithExactlyTheCoinsLeavesNoneOwnsChoosesAndDressesTheGame) {
    SkinLobby* screen = OpenSkins();
    SkinLobbyThumb* cell = screen->thumb(3);
    ASSERT_TRUE(driver.Tap(cell->buttonPurchase.Get()));
    ExpectCoins(0);
    EXPECT_TRUE(UserInfo::Instance()->buttonSkin().Owns(3));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 3);
    EXPECT_EQ(cell->imageIcon->color(), eng::Color::White());
    EXPECT_FALSE(cell->buttonPurchase->gameObject()->activeSelf());
    EXPECT_EQ(Marked(), std::vector<int>{3});
    ExpectGameWears(3);
    ASSERT_TRUE(screen->goPreview->activeSelf());
    const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(3);
    // The preview shows the same four column pictures that the game's buttons wear.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(screen->arrImagePreview[i]->sprite(), skin->skinArt.ColumnIcon(static_cast<int>(i))) << i;
    }
    EXPECT_EQ(screen->textPreviewName->text(), "Stars");

    // The record was written: a fresh read of the progress has it.
    UserInfo::Instance()->Initialize();
    EXPECT_TRUE(UserInfo::Instance()->buttonSkin().Owns(3));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 3);
}

TEST_F(SkinPurchase, OneCoinShortRefusesWithAMessageAndChangesNothing) {
    // Replaces the coins from Prepare with one less than the price of skin 4, the largest balance
    // that must still be refused.
    TopGoodsUI::Instance()->SetCoin(Price(4) - 1);
    SkinLobby* screen = OpenSkins();
    SkinLobbyThumb* cell = screen->thumb(4);
    ASSERT_TRUE(driver.Tap(cell->buttonPurchase.Get()));
    ExpectCoins(Price(4) - 1);
    EXPECT_FALSE(UserInfo::Instance()->buttonSkin().Owns(4));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 0);
    EXPECT_EQ(cell->imageIcon->color(), SkinLobbyThumb::LOCKED_TINT);
    EXPECT_EQ(Marked(), std::vector<int>{0});
    ExpectGameWears(0);
    // The same popup class serves several kinds of shortage, so its type is checked as well as its
    // being shown.
    auto* popup = PopupManager::Instance()->Get<PopupLack>(E_Resource::PopupLack);
    ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupLack));
    EXPECT_EQ(popup->eType(), PopupLack::E_Type::COIN);
    test.StepSeconds(0.5); // the popup opens
    ASSERT_TRUE(driver.Tap(popup->buttonCoinCancel.Get()));
    // Lets the popup close, since it would otherwise lie over the cell that is tapped next.
    test.StepSeconds(0.5);

    // The locked cell's own face chooses nothing either.
    ASSERT_TRUE(driver.Tap(cell->buttonSelect.Get()));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 0);
    EXPECT_EQ(Marked(), std::vector<int>{0});
}

// Covers data that changes behind an already built screen, and then a purchase on top of it.
TEST_F(SkinPurchase, AfterACloudLoadTheCellsShowItAndOneTapBuysOnce) {
    SkinLobby* screen = OpenSkins();
    // Changes the record directly, as loaded progress would; the cells show it after Refresh.
    UserInfo::Instance()->SetButtonSkin(MyButtonSkin{{0, 5}, 5});
    screen->Refresh();
    EXPECT_EQ(Marked(), std::vector<int>{5});
    EXPECT_FALSE(screen->thumb(5)->buttonPurchase->gameObject()->activeSelf());
    ExpectGameWears(5);

    ASSERT_TRUE(driver.Tap(screen->thumb(3)->buttonPurchase.Get()));
    ExpectCoins(0);
    // The new skin is appended once, after the skins that came with the loaded data, and none of
    // those is lost.
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().skinList, (std::vector<int>{0, 5, 3}));
    EXPECT_EQ(Marked(), std::vector<int>{3});
}

class SkinChoice : public SkinScreen {
protected:
    // Owns 0, 2 and 7 and wears 7, so the tests can move between owned skins without buying.
    void Prepare() override {
        skins = MyButtonSkin{{0, 2, 7}, 7};
        SkinScreen::Prepare();
    }
};

TEST_F(SkinChoice, ChoosingAnOwnedSkinMovesTheMarkAndTheGameButtonsAndSkinZeroHidesThePreview) {
    {
        SCOPED_TRACE("the boot dresses the game in the chosen skin");
        // Checked before the skin tab has been opened, so the game cannot depend on that screen
        // being visited first.
        ExpectGameWears(7);
    }
    SkinLobby* screen = OpenSkins();
    EXPECT_EQ(Marked(), std::vector<int>{7});
    EXPECT_TRUE(screen->goPreview->activeSelf()) << "the screen opens on the skin in use";

    // Tapping the face of an owned cell chooses it; the purchase button has no part in this.
    ASSERT_TRUE(driver.Tap(screen->thumb(2)->buttonSelect.Get()));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 2);
    EXPECT_EQ(Marked(), std::vector<int>{2});
    ExpectGameWears(2);
    EXPECT_TRUE(screen->goPreview->activeSelf());
    EXPECT_EQ(screen->arrImagePreview[0]->sprite(),
              CommonResource::Instance()->GetButtonSkin(2)->skinArt.ColumnIcon(0));

    ASSERT_TRUE(driver.Tap(screen->thumb(0)->buttonSelect.Get()));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 0);
    EXPECT_EQ(Marked(), std::vector<int>{0});
    ExpectGameWears(0);
    // Going back to skin 0 has to undo what the other skins switched on: the preview here and the
    // button pictures above.
    EXPECT_FALSE(screen->goPreview->activeSelf());
}

} // namespace
