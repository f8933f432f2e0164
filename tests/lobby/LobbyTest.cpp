/*
 * Drives the lobby end to end through simulated taps and stepped time, then checks what the
 * screens show and what the player's data holds. A tap on a map thumb opens the picture screen,
 * its balloon starts a game, and a win brings pixels, coins and a heart back to the picture before
 * the map moves on. These tests share singletons such as UserInfo, ContainerRouting and
 * PixelManager, so a check on the place or the coins reads the same state the screens use. Derived
 * fixtures set the player's progress in Prepare, before the lobby is built from it. One plain test
 * checks static rules without any scene.
 */
#include "LobbyFixture.h"

#include "bonus/BonusModule.h"
#include "bonus/PixelShowerGame.h"
#include "data/LifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "game/GameState.h"
#include "game/InGamePixel.h"
#include "game/Pixel.h"
#include "game/PixelGroup.h"
#include "game/PixelGroupDataList.h"
#include "game/PixelGroupSaveData.h"
#include "game/PixelManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/LobbyButton.h"
#include "lobby/NextSection.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "lobby/PixelShower.h"
#include "lobby/TopGoodsUI.h"
#include "lobby/WorldMapDirection.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupManager.h"
#include "services/ADMobManager.h"

namespace {

using lobby_test::LobbyFixture;

TEST_F(LobbyFixture, AFreshPlayerSeesSectionOneWithLevelOneCurrentAndTheRestLocked) {
    WorldMap* map = Map();
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
    EXPECT_EQ(map->textSectionTitle->text(), "Section 1");
    for (int i = 0; i < GameConfig::LEVEL_PER_SECTION; ++i) {
        const LevelThumb* thumb = map->arrLevelThumb[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(thumb->level(), i + 1);
        // One loop covers both looks: index 0 must be current, unlocked and white, the others
        // locked and black. The streamed index tells which thumb failed.
        EXPECT_EQ(thumb->isCurrent(), i == 0) << i;
        EXPECT_EQ(thumb->isLock(), i != 0) << i;
        EXPECT_EQ(thumb->imageThumb->color(), i == 0 ? eng::Color::White() : eng::Color::Black()) << i;
    }
    // The current level shows its own live picture, not the finished art.
    EXPECT_EQ(map->arrLevelThumb[0]->imageThumb->sprite(), map->pixelLobby->sprite());
    // Both the bonus entry and the next-section entry stay visible but faded while section 1 is
    // unfinished, and they share one alpha constant.
    EXPECT_FLOAT_EQ(map->pixelShower->canvasGroup->alpha, PixelShower::DIMMED_ALPHA);
    EXPECT_FLOAT_EQ(map->nextSection->canvasGroup->alpha, PixelShower::DIMMED_ALPHA);
    // On the first section there is no page to go back to, so that arrow's object is switched off
    // rather than just made inert.
    EXPECT_FALSE(map->worldMapDirection->buttonPrev->gameObject()->activeSelf());
    EXPECT_TRUE(map->worldMapDirection->buttonNext->gameObject()->activeSelf());
    EXPECT_EQ(TopGoodsUI::Instance()->textHeart->text(), "5");
    EXPECT_EQ(TopGoodsUI::Instance()->textHeartTime->text(), "FULL");
    // A locked level opens nothing.
    EXPECT_TRUE(driver.Tap(map->arrLevelThumb[3]->buttonStart.Get()));
    // The tap above is expected to reach the button, so the refusal comes after the press. Half a
    // second is the same wait after which level 1's screen is scaled up in the next test, so a
    // wrongly opened picture would show here.
    test.StepSeconds(0.5);
    EXPECT_FALSE(map->pixelLobby->isScaleUp());
}

// Follows a single win through the whole loop: map, picture, balloon, game, clear popup, picture,
// map. Each stage needs the one before it, so the steps that lead on use ASSERT and stop the test
// at the first broken link.
TEST_F(LobbyFixture, PlaysOneGroupOfLevelOneFromTheWorldMapThroughTaps) {
    WorldMap* map = Map();
    PixelLobby* screen = map->pixelLobby.Get();
    ASSERT_TRUE(driver.Tap(map->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(0.5);
    ASSERT_TRUE(screen->isScaleUp());
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    test.StepSeconds(3.0); // the spread
    PixelManager* model = PixelManager::Instance();
    // Level 1 is one group: winning it clears the level.
    ASSERT_EQ(model->pixelGroupList().size(), 1u);
    // Taken as the denominator for the percentage and as the final pixel count checked after the
    // win.
    const int total = model->totalPixelCount();
    EXPECT_EQ(screen->textPercent->text(), "(0%)");

    PixelGroup* group = model->pixelGroupList().front();
    // The index and size are noted before the game. With one group in the level, groupSize must
    // equal total, which is why the picture can go from 0% straight to 100%.
    const int groupIndex = group->index();
    const int groupSize = static_cast<int>(group->pixelList().size());
    ASSERT_TRUE(driver.Tap(group->buttonThumbnail.Get()));
    ASSERT_TRUE(screen->startBalloon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->startBalloon->buttonJump->interactable);
    ASSERT_TRUE(driver.Tap(screen->startBalloon->buttonStart.Get()));
    // The heart is spent at the tap on start, before the curtain and the flight have been given
    // their time. The win later has to give back exactly this one.
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE - 1);
    test.StepSeconds(3.0); // heart animation, curtain, thumbnail flight
    Game* game = Game::Instance();
    ASSERT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
    ASSERT_EQ(game->eState(), Game::E_State::READY);
    // The lobby and the goods bar are switched off under the game, and the curtain must be
    // inactive again or it would still cover the board.
    EXPECT_FALSE(Lobby::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(TopGoodsUI::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(GameLoading::Instance()->gameObject()->activeSelf());

    TapTheRightColumnsToTheClear();
    test.StepSeconds(1.0);
    ASSERT_EQ(game->eState(), Game::E_State::CLEAR);

    // The clear popup counts the coins for the time left and gives the heart back; OK returns through
    // the curtain.
    const int coinsBefore = UserInfo::Instance()->coin();
    test.StepSeconds(2.0); // "time_clear", then the coins count up
    auto* clear = PopupManager::Instance()->Get<PopupGameClear>(E_Resource::PopupGameClear);
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupGameClear));
    const int COINS = clear->coin();
    // The payout is worked out again from the seconds left in the game state, so the popup's
    // figure is tied to the rule and not to a fixed number.
    EXPECT_EQ(COINS, PopupGameClear::CoinForSeconds(game->gameState->remainSeconds()));
    ASSERT_TRUE(driver.Tap(clear->buttonOK.Get()));
    test.StepSeconds(1.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_FALSE(game->IsShow());
    EXPECT_TRUE(Lobby::Instance()->gameObject()->activeSelf());
    test.StepSeconds(6.0); // pixels home, coins flying to the goods bar
    EXPECT_EQ(screen->currentPixelCount(), groupSize);
    EXPECT_EQ(screen->textPercent->text(),
              "(" + std::to_string(PixelLobby::ProgressPercent(groupSize, total)) + "%)");
    // coinsBefore was read before OK was tapped, so the balance may differ from it by the popup's
    // payout and nothing else.
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + COINS);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE)
        << "a won group gives its heart back";
    // The picture's placed cells are in colour now.
    const Pixel* placed = group->pixelList().front();
    // A pixel's index is its position in the model's coordinate list. That gives the cell in the
    // picture's texture, whose colour must match the model's colour for the same index.
    const Coordinates cell = model->coordinates()[static_cast<std::size_t>(placed->index())];
    EXPECT_EQ(screen->texture()->GetPixel(cell.x, cell.y), model->GetPixelColor(placed->index()));

    // The same count as above, now measured against the whole level: the single group has filled
    // the picture.
    EXPECT_EQ(screen->currentPixelCount(), total);
    EXPECT_EQ(screen->textPercent->text(), "(100%)");

    // The last group took the record with it and cleared the level; closing moves the map on.
    PixelGroupDataList<PixelGroupSaveData> record;
    // The saved groups of level 1 are looked up by the level's save name. NOT_FOUND is the wanted
    // result here, since a finished level keeps no half-done record.
    EXPECT_EQ(LocalDataManager::Instance()->Open(record, PixelManager::GetSaveName(1)),
              RecordFile::E_Open::NOT_FOUND);
    EXPECT_EQ(groupIndex, 0);
    EXPECT_EQ(UserInfo::Instance()->clearedLevel(), 1);
    EXPECT_TRUE(screen->aniAwesome->gameObject()->activeSelf());
    // Closing is what refreshes the map: the cleared level is already stored above, but the thumbs
    // are checked after the screen has gone.
    ASSERT_TRUE(driver.Tap(screen->buttonX.Get()));
    test.StepSeconds(2.0);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
    EXPECT_FALSE(map->arrLevelThumb[0]->isCurrent());
    EXPECT_TRUE(map->arrLevelThumb[1]->isCurrent());
    EXPECT_FALSE(map->arrLevelThumb[1]->isLock());
    // The live picture now belongs to the second thumb, as it belonged to the first at the start,
    // so the current level's thumb shares the picture screen's sprite.
    EXPECT_EQ(map->arrLevelThumb[1]->imageThumb->sprite(), screen->sprite());
}

// Covers the two ways out that earn nothing: a group given back without a win, and the back key on
// the open picture. Neither may add pixels or rebuild the level's groups.
TEST_F(LobbyFixture, TheBackKeyShrinksAnOpenPictureAndAGameLeftWithoutAWinOnlyUnselects) {
    WorldMap* map = Map();
    PixelLobby* screen = map->pixelLobby.Get();
    ASSERT_TRUE(driver.Tap(map->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(3.5);
    PixelGroup* group = PixelManager::Instance()->pixelGroupList().front();
    ASSERT_TRUE(driver.Tap(group->buttonThumbnail.Get()));
    ASSERT_TRUE(group->IsSelected());
    // Called directly, with -1 for the first two arguments, in place of playing and leaving a
    // game. The group loses its selection and the picture's pixel count stays at 0.
    screen->ReturnPixelsToOriginalPosition(-1, -1, group->index());
    EXPECT_FALSE(group->IsSelected());
    EXPECT_EQ(screen->currentPixelCount(), 0);
    // Goes through the router, not the screen, so this also checks that the key is passed to
    // whatever place is open.
    ContainerRouting::Instance()->HandleBackKey();
    test.StepSeconds(0.5);
    EXPECT_FALSE(screen->isScaleUp());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
    // Opening the same level again makes no new groups.
    const std::vector<PixelGroup*> groups = PixelManager::Instance()->pixelGroupList();
    ASSERT_TRUE(driver.Tap(map->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(0.5);
    // The earlier list was copied by value and holds pointers, so equality means the very same
    // group objects in the same order, not just an equal number of them.
    EXPECT_EQ(PixelManager::Instance()->pixelGroupList(), groups);
}

TEST_F(LobbyFixture, TabsSwitchOnlyToAnotherPlace) {
    Lobby* lobby = Lobby::Instance();
    ContainerRouting* routing = ContainerRouting::Instance();
    EXPECT_TRUE(lobby->lobbyButtonPixel->IsSelected());
    // Tapping the tab that is already selected must leave the place as it is; the later taps show
    // that another tab does switch.
    ASSERT_TRUE(driver.Tap(lobby->lobbyButtonPixel->button.Get()));
    EXPECT_EQ(routing->ePlace, E_Place::PIXEL_WORLDMAP);
    ASSERT_TRUE(driver.Tap(lobby->lobbyButtonShop->button.Get()));
    EXPECT_EQ(routing->ePlace, E_Place::SHOP);
    // A switch turns the old screen's object off and moves the selected mark, so two tabs are not
    // lit together.
    EXPECT_FALSE(Map()->gameObject()->activeSelf());
    EXPECT_TRUE(lobby->lobbyButtonShop->IsSelected());
    EXPECT_FALSE(lobby->lobbyButtonPixel->IsSelected());
    ASSERT_TRUE(driver.Tap(lobby->lobbyButtonSetting->button.Get()));
    EXPECT_EQ(routing->ePlace, E_Place::SETTING);
    ASSERT_TRUE(driver.Tap(lobby->lobbyButtonPixel->button.Get()));
    EXPECT_EQ(routing->ePlace, E_Place::PIXEL_WORLDMAP);
    EXPECT_TRUE(Map()->gameObject()->activeSelf());
    EXPECT_TRUE(lobby->lobbyButtonPixel->IsSelected());
    EXPECT_FALSE(lobby->lobbyButtonSetting->IsSelected());
}

TEST_F(LobbyFixture, GoodsBarCountsAndAttachOrder) {
    // The label's limit sits between these two values: 999 is still written out, and 1000 becomes
    // the capped form.
    EXPECT_EQ(TopGoodsUI::HeartCountText(999), "999");
    EXPECT_EQ(TopGoodsUI::HeartCountText(1000), "999+");
    TopGoodsUI* goods = TopGoodsUI::Instance();
    goods->SetCoin(120);
    // Spending more than the player has stops at zero: 120 - 500 would be -380, and the balance is
    // 0.
    goods->ConsumeCoin(500);
    EXPECT_EQ(UserInfo::Instance()->coin(), 0);
    goods->AddCoin(1234);
    test.StepSeconds(1.0);
    EXPECT_EQ(UserInfo::Instance()->coin(), 1234);
    // The shown number counts up towards the stored one, so it is compared after a second has been
    // stepped.
    EXPECT_EQ(goods->shownCoin(), 1234);

    eng::Transform* parent = goods->transform()->parent();
    eng::Transform* a = eng::SceneObject::Create("PopupA", parent)->transform();
    eng::Transform* b = eng::SceneObject::Create("PopupB", parent)->transform();
    goods->Attach(a);
    goods->Attach(b);
    // The bar sits directly above the popup attached last, so it is drawn over that popup.
    EXPECT_EQ(goods->transform()->GetSiblingIndex(), b->GetSiblingIndex() + 1);
    goods->Detach(b);
    // Detaching the newest popup drops the bar back to just above the one still attached, so
    // attachments behave like a stack.
    EXPECT_EQ(goods->transform()->GetSiblingIndex(), a->GetSiblingIndex() + 1);
    goods->Detach(a);
    // In the lobby the bar goes back behind everything attached to it, but stays over the lobby itself.
    EXPECT_LT(goods->transform()->GetSiblingIndex(), a->GetSiblingIndex());
    EXPECT_LT(goods->transform()->GetSiblingIndex(), b->GetSiblingIndex());
    EXPECT_GT(goods->transform()->GetSiblingIndex(), Lobby::Instance()->transform()->GetSiblingIndex());
}

// These are static functions of their arguments, so a plain TEST is enough and no lobby is booted.
TEST(PixelLobbyRules, PercentInterstitialAndFireworks) {
    // The three cases pin how halves round: 28.5 gives 28, 12.5 gives 12 and 37.5 gives 38, so a
    // half goes to the even neighbour. Plain truncation would fail the third case, and rounding
    // halves up would fail the first two.
    EXPECT_EQ(PixelLobby::ProgressPercent(57, 200), 28);
    EXPECT_EQ(PixelLobby::ProgressPercent(1, 8), 12);
    EXPECT_EQ(PixelLobby::ProgressPercent(3, 8), 38);
    struct Case {
        int cleared;
        int section;
        bool due;
    };
    // The section 1 cases fit a count taken inside the section: 13 - 10 = 3 and 19 - 10 = 9 are
    // due, while 10 - 10 = 0 and 11 - 10 = 1 are not. Three levels in section 0 are not due,
    // although 3 is a multiple of three.
    for (const Case& c :
         {Case{13, 1, true}, Case{10, 1, false}, Case{11, 1, false}, Case{3, 0, false}, Case{19, 1, true}}) {
        EXPECT_EQ(ADMobManager::IsInterstitialTurn(c.cleared, c.section), c.due)
            << c.cleared << " " << c.section;
    }
    // With alpha 0 in each cell there is no colour to take, so the first colour falls back to
    // white instead of the hidden red.
    const std::vector<eng::Color> clear(4, eng::Color(1, 0, 0, 0));
    EXPECT_EQ(PixelLobby::FireworksColors(clear).first, eng::Color::White());
    // The faint red (alpha 0.2) and yellow (0.4) cells are passed over, which leaves solid green
    // as the first colour and solid blue as the second.
    const std::vector<eng::Color> cells{{1, 0, 0, 0.2f}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0.4f}};
    EXPECT_EQ(PixelLobby::FireworksColors(cells).first, eng::Color(0, 1, 0, 1));
    EXPECT_EQ(PixelLobby::FireworksColors(cells).second, eng::Color(0, 0, 1, 1));
}

} // namespace

namespace {

// A player who has finished all hundred levels and every bonus stage, on the last section.
class FinishedPlayer : public LobbyFixture {
protected:
    // The stored section counts from zero, so 9 is the page titled "Section 10".
    void Prepare() override {
        UserInfo::Instance()->SetClearLevel(100);
        UserInfo::Instance()->SetClearedBonusStage(10);
        UserInfo::Instance()->SetCurrentSection(9);
    }
};

TEST_F(FinishedPlayer, TheWorldMapPagesThroughTenSectionsAndSectionTenIsTheLast) {
    WorldMap* map = Map();
    WorldMapDirection* direction = map->worldMapDirection.Get();
    // Pages once and returns the title that results. At either end the arrow is inactive and is
    // not tapped, so the helper returns the unchanged title and the loops can ask for one page too
    // many.
    const auto page = [&](eng::Button* button) {
        if (button->gameObject()->activeInHierarchy()) {
            (void)driver.Tap(button);
        }
        test.StepSeconds(1.0); // the page slides out and in
        return map->textSectionTitle->text();
    };
    EXPECT_EQ(map->textSectionTitle->text(), "Section 10");
    EXPECT_EQ(page(direction->buttonNext.Get()), "Section 10") << "a hundred levels make section 10 the last";
    // Walks down from 9 because the map starts on section 10; each call must move exactly one
    // page.
    for (int section = 9; section >= 1; --section) {
        EXPECT_EQ(page(direction->buttonPrev.Get()), "Section " + std::to_string(section));
    }
    // One step past the first page stays there; the upward loop can then start from section 2.
    EXPECT_EQ(page(direction->buttonPrev.Get()), "Section 1");
    for (int section = 2; section <= 10; ++section) {
        EXPECT_EQ(page(direction->buttonNext.Get()), "Section " + std::to_string(section));
    }
    EXPECT_EQ(page(direction->buttonNext.Get()), "Section 10");
}

} // namespace

namespace {

// Checks when the coins are credited, as opposed to when they are seen to arrive: the balance must
// be right while the flight still runs, and must not grow again when it ends.
TEST_F(LobbyFixture, AWonGroupsCoinsAreSavedAtOnceAndTheScreenWaitsForTheirFlight) {
    WorldMap* map = Map();
    PixelLobby* screen = map->pixelLobby.Get();
    ASSERT_TRUE(driver.Tap(map->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(3.5);
    PixelGroup* group = PixelManager::Instance()->pixelGroupList().front();
    ASSERT_TRUE(driver.Tap(group->buttonThumbnail.Get()));
    ASSERT_TRUE(driver.Tap(screen->startBalloon->buttonStart.Get()));
    test.StepSeconds(3.0);
    TapTheRightColumnsToTheClear();
    test.StepSeconds(3.0);
    auto* clear = PopupManager::Instance()->Get<PopupGameClear>(E_Resource::PopupGameClear);
    ASSERT_NE(clear, nullptr);
    const int coinsBefore = UserInfo::Instance()->coin();
    const int COINS = clear->coin();
    // A payout of zero would let the balance checks below pass without proving anything.
    ASSERT_GT(COINS, 0);
    ASSERT_TRUE(driver.Tap(clear->buttonOK.Get()));
    test.StepSeconds(1.0); // back on the picture, the pixels start home

    // The coins are saved with the win; every close the player can reach lands on the cover until they
    // have flown to the goods bar.
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + COINS);
    // Reads the stored preference as well as the balance in memory, so a player who quits during
    // the flight keeps the coins.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN), coinsBefore + COINS);
    // Tap returns false when the press does not land on the given button; here the cover over the
    // screen takes it.
    EXPECT_FALSE(driver.Tap(screen->buttonX.Get()));
    // The back key is a second way to close and has to be held off in the same way.
    driver.PressBack();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    test.StepSeconds(8.0);
    // The landing of the coins must not credit them a second time, so the total is the same as
    // before the flight.
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + COINS);
    // The finished picture's badge held the cover too; it has gone down and the screen closes.
    ASSERT_TRUE(driver.Tap(screen->buttonX.Get()));
    test.StepSeconds(2.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBefore + COINS);
}

} // namespace

namespace {

// A player who has just finished the first section: the bonus stage is due.
class FirstSectionCleared : public LobbyFixture {
protected:
    // Clearing exactly one section's worth of levels is what puts the bonus stage within reach.
    void Prepare() override { UserInfo::Instance()->SetClearLevel(GameConfig::LEVEL_PER_SECTION); }
    // The bonus module is added through the fixture's install hook, since this test opens the
    // stage for real.
    void InstallMore(ModuleContext& context_) override { BonusModule::Install(context_); }
};

// Guards both crossings between the map and the bonus stage: a curtain left active on the way in,
// or a cover left on the way out, would swallow later taps.
TEST_F(FirstSectionCleared, TheCurtainIntoTheBonusStageGoesAndTheMapTakesTapsAfterTheStage) {
    WorldMap* map = Map();
    ASSERT_TRUE(driver.Tap(map->pixelShower->buttonStart.Get()));
    test.StepSeconds(2.0); // the curtain closes, the stage shows, the curtain opens over it
    ASSERT_TRUE(PixelShowerGame::Instance()->IsShow());
    EXPECT_FALSE(GameLoading::Instance()->gameObject()->activeSelf()) << "an open curtain swallows presses";

    PixelShowerGame::Instance()->Close(); // as the clear popup's OK leaves the stage
    test.StepSeconds(1.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_WORLDMAP);
    // A true result shows that the press reached the tab, so nothing from the stage still lies
    // over the lobby.
    EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonSkin->button.Get()));
}

} // namespace
