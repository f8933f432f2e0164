#include "Player.h"
#include "Snapshot.h"

#include "app/GameBoot.h"
#include "boot/Container.h"
#include "data/LifeManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/Table_shopRow.h"
#include "data/Table_skinRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Image.h"
#include "frame/ContainerRouting.h"
#include "frame/GameConfig.h"
#include "game/Game.h"
#include "game/TutorialManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/Lobby.h"
#include "lobby/SettingLobby.h"
#include "lobby/WorldMap.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsQueue.h"
#include "services/InAppPurchaser.h"
#include "support/GameServiceProgram.h"
#include "support/TestPlatform.h"
#include "ui/ButtonSkinInfo.h"
#include "ui/CommonResource.h"
#include "ui/LocalizationText.h"

#include <cstdlib>

namespace {

using playthrough::Snapshot;

int SkinPrice(int nSkin_) {
    return CommonResource::Instance()->GetButtonSkin(nSkin_)->row()->coin;
}

/// The real program's boot over the package the build made, on a fresh data folder (or the one named by
/// GLINTRA_PLAYTHROUGH_DATA, so a run can be continued by another process).
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::InstallPlatform(DataFolder(), GLINTRA_PACKAGE_DIR, "en_US.UTF-8"));
        // The game service on a port of its own, named in the player's own settings file.
        ASSERT_TRUE(service.WaitUntilListening());
        std::ofstream(DataFolder() / "settings.json")
            << nlohmann::json{{"service.address", "http://127.0.0.1:" + std::to_string(port)}}.dump();
        app::GameBoot::Prepare("playthrough", false, GLINTRA_PACKAGE_DIR, std::nullopt);
    }
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        app::GameBoot::Finish();
    }
    [[nodiscard]] std::filesystem::path DataFolder() const {
        return playthrough::FromEnvironment("GLINTRA_PLAYTHROUGH_DATA", test.TempDir() / "data");
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
    const int port = test_support::FreePort();
    test_support::GameServiceProgram service{GLINTRA_SERVER_PROGRAM, test.TempDir() / "service", port};
    playthrough::Player player{
        test, driver, playthrough::FromEnvironment("GLINTRA_PLAYTHROUGH_SHOTS", GLINTRA_PLAYTHROUGH_SHOTS)};
};

TEST_F(Playthrough, ANewPlayersFirstDays) {
    player.SetJournal(playthrough::FromEnvironment("GLINTRA_PLAYTHROUGH_JOURNAL", {}));
    ASSERT_TRUE(player.BootToTheWorldMap());
    player.Note("boot");
    player.Shot("world-map");
    EXPECT_EQ(UserInfo::Instance()->clearedLevel(), 0);
    EXPECT_TRUE(TutorialManager::Instance()->isShown()) << "a new player is pointed at level 1";
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE);

    for (int level = 1; level <= GameConfig::LEVEL_PER_SECTION; ++level) {
        const int coinsBefore = UserInfo::Instance()->coin();
        ASSERT_TRUE(player.PlayLevel(level)) << "level " << level;
        EXPECT_EQ(UserInfo::Instance()->clearedLevel(), level);
        EXPECT_GT(UserInfo::Instance()->coin(), coinsBefore) << "a won level pays coins";
        EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE)
            << "each won group gives its heart back";
    }
    player.Shot("first-section-cleared");
    for (const char* key : {"tuto_0", "tuto_1", "tuto_2", "tuto_3"}) {
        EXPECT_EQ(PlayerPrefsManager::GetInt(key, -1), TutorialManager::SHOWN) << key << " was followed";
    }

    const int coinsBeforeBonus = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.PlayTheBonusStage());
    EXPECT_GT(UserInfo::Instance()->coin(), coinsBeforeBonus);
    EXPECT_EQ(UserInfo::Instance()->clearedBonusStage(), 1);
    player.Note("bonus stage");
    player.Shot("after-bonus-stage");

    // The first change of section is free.
    const int coinsBeforeSection = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.GoToTheNextSection());
    EXPECT_EQ(UserInfo::Instance()->currentSection(), 1);
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBeforeSection);
    ASSERT_NE(playthrough::Player::Thumb(11), nullptr);
    EXPECT_TRUE(playthrough::Player::Thumb(11)->isCurrent());
    player.Note("next section");
    player.Shot("second-section");

    // Level 11: a wrong tap fails, coins continue; another wrong tap, an advertisement continues; a third,
    // a retry spends a heart and starts the group over; then the group is won.
    ASSERT_TRUE(player.OpenLevel(11));
    ASSERT_TRUE(player.StartFirstGroup());
    ASSERT_TRUE(player.FailByAWrongTap());
    player.Shot("fail-popup");
    const int coins = UserInfo::Instance()->coin();
    ASSERT_GE(coins, GameConfig::CONTINUE_COIN) << "the first section pays enough for a coin continue";
    ASSERT_TRUE(player.ContinueWithCoins());
    player.Note("coin continue");
    EXPECT_EQ(UserInfo::Instance()->coin(), coins - GameConfig::CONTINUE_COIN);
    ASSERT_TRUE(player.FailByAWrongTap());
    ASSERT_TRUE(player.ContinueWithAnAdvertisement());
    player.Note("advertisement continue");
    EXPECT_EQ(UserInfo::Instance()->coin(), coins - GameConfig::CONTINUE_COIN) << "the advertisement is free";
    ASSERT_TRUE(player.FailByAWrongTap());
    const int hearts = LifeManager::Instance()->currentLife();
    ASSERT_TRUE(player.Retry());
    EXPECT_EQ(LifeManager::Instance()->currentLife(), hearts - 1);
    ASSERT_TRUE(player.PlayToTheClear());
    ASSERT_TRUE(player.TakeTheClear());
    ASSERT_TRUE(player.FinishThePicture());
    EXPECT_EQ(UserInfo::Instance()->clearedLevel(), 11);
    ASSERT_TRUE(player.DeclineTheReview()) << "the review question follows level 11";
    player.Note("review declined");

    // A skin bought with coins and chosen: the tile game's buttons wear it.
    ASSERT_TRUE(player.OpenTab(static_cast<int>(E_Place::SKIN)));
    const int coinsBeforeSkin = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.BuyAndChooseSkin(1));
    player.Note("skin bought");
    EXPECT_EQ(PlayerPrefsManager::GetInt("tuto_4", -1), TutorialManager::SHOWN)
        << "the skin screen explained";
    player.Shot("skin-bought");
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBeforeSkin - SkinPrice(1));
    EXPECT_EQ(UserInfo::Instance()->buttonSkin().currentSkin, 1);
    ASSERT_TRUE(player.OpenTab(static_cast<int>(E_Place::PIXEL_WORLDMAP)));
    ASSERT_TRUE(player.OpenLevel(12));
    ASSERT_TRUE(player.StartFirstGroup());
    for (const auto& icon : Game::Instance()->arrButtonImage) {
        EXPECT_TRUE(icon->gameObject()->activeSelf()) << "the chosen skin's icons sit on the buttons";
    }
    player.Shot("game-with-skin");

    // Hearts run out on failed plays; with none left the lack popup leads to the shop, where a coin pack is
    // bought from the store.
    ASSERT_TRUE(player.FailByAWrongTap());
    ASSERT_TRUE(player.GoHomeFromTheFailPopup());
    while (LifeManager::Instance()->currentLife() > 0) {
        ASSERT_TRUE(player.StartFirstGroup());
        ASSERT_TRUE(player.FailByAWrongTap());
        ASSERT_TRUE(player.GoHomeFromTheFailPopup());
    }
    ASSERT_TRUE(player.StartWithoutAHeart());
    player.Shot("lack-of-hearts");
    ASSERT_TRUE(player.GoToTheShopFromTheLackPopup());
    player.Shot("shop");
    const int coinsBeforePack = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.BuyCoinPack(0));
    player.Note("coin pack bought");
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET),
              InAppPurchaser::PURCHASE_CLOSED);
    ASSERT_TRUE(player.TakeTheShopsFreeHeart());
    player.Note("free heart");
    EXPECT_EQ(UserInfo::Instance()->coin(),
              coinsBeforePack +
                  TableManager::Instance()->Get<Table_shopRow>(Table_shopRow::PRODUCT_1)->quantity);

    // The language changes to Korean and back; the screen follows at once.
    ASSERT_TRUE(player.OpenTab(static_cast<int>(E_Place::SETTING)));
    auto* settings = Lobby::Instance()->ScreenOf(E_Place::SETTING)->GetComponent<SettingLobby>();
    const std::string english = settings->textVersion->text();
    ASSERT_TRUE(player.ChooseLanguage(1));
    player.Note("korean");
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), eng::SystemLanguage::Korean);
    EXPECT_NE(settings->textVersion->text(), english);
    player.Shot("settings-korean");
    ASSERT_TRUE(player.ChooseLanguage(0));
    player.Note("english");
    EXPECT_EQ(settings->textVersion->text(), english);
    ASSERT_TRUE(player.OpenTab(static_cast<int>(E_Place::PIXEL_WORLDMAP)));
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY)
        << "the picture left open is still there";
    ASSERT_TRUE(player.CloseThePicture());
    player.Shot("world-map-at-the-end");
    // What the player did reached the game service's collector.
    ASSERT_TRUE(player.WaitUntil(
        [] { return AnalyticsLog::Instance()->queue().Count(AnalyticsQueue::E_Kind::EVENT) == 0; }, 30.0,
        "the analytics queue delivered"));
    const std::vector<std::string> events =
        service.Column("SELECT name || ' ' || params FROM events ORDER BY id");
    for (const char* expected : {R"(AD {"reward":"shop"})", R"(AD {"reward":"popup_game_fail"})",
                                 R"(Skin {"skin":"purchase"})", R"(LevelClear {"clearedLevel":11})"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end())
            << expected << " was not delivered";
    }
    // The program quits through the pause, which keeps the heart countdown.
    test.SetFocus(false);
    test.SetPaused(true);
    test.StepFrames(2);
    player.Note("end");
}

// A run of the game on a data folder left by another process: it must reach the world map with every
// record whole. Started by the quit and kill tests below, which name the folder.
TEST_F(Playthrough, ARestartReachesTheWorldMapWithEveryRecordWhole) {
    if (!std::getenv("GLINTRA_PLAYTHROUGH_DATA")) {
        GTEST_SKIP() << "run by the quit-and-restart and kill tests on the folder a run left";
    }
    ASSERT_TRUE(player.BootToTheWorldMap());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
            << "a record was set aside as damaged: " << entry.path();
    }
    test.StepSeconds(2.0); // the heart timer's first ticks
    Snapshot::Take("restart").Append(playthrough::FromEnvironment("GLINTRA_PLAYTHROUGH_JOURNAL", {}));
}

} // namespace
