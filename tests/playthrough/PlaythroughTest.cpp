#include "Player.h"

#include "app/GameBoot.h"
#include "boot/Container.h"
#include "data/LifeManager.h"
#include "data/UserInfo.h"
#include "engine/graphics/Screen.h"
#include "frame/ContainerRouting.h"
#include "frame/GameConfig.h"
#include "lobby/LevelThumb.h"
#include "lobby/Lobby.h"
#include "lobby/WorldMap.h"
#include "support/TestPlatform.h"

#include <cstdlib>

namespace {

/// The real program's boot over the package the build made, on a fresh data folder (or the one named by
/// GLINTRA_PLAYTHROUGH_DATA, so a run can be continued by another process).
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::InstallPlatform(DataFolder(), GLINTRA_PACKAGE_DIR, "en_US.UTF-8"));
        app::GameBoot::Prepare("playthrough", false, GLINTRA_PACKAGE_DIR, std::nullopt);
    }
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        app::GameBoot::Finish();
    }
    [[nodiscard]] std::filesystem::path DataFolder() const {
        const char* given = std::getenv("GLINTRA_PLAYTHROUGH_DATA");
        return given && *given ? std::filesystem::path(given) : test.TempDir() / "data";
    }

    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
    playthrough::Player player{test, driver, GLINTRA_PLAYTHROUGH_SHOTS};
};

TEST_F(Playthrough, ANewPlayerPlaysTheFirstSectionAndItsBonusStageIntoTheSecond) {
    ASSERT_TRUE(player.BootToTheWorldMap());
    player.Shot("world-map");
    EXPECT_EQ(UserInfo::Instance()->clearedLevel(), 0);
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

    const int coinsBeforeBonus = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.PlayTheBonusStage());
    EXPECT_GT(UserInfo::Instance()->coin(), coinsBeforeBonus);
    EXPECT_EQ(UserInfo::Instance()->clearedBonusStage(), 1);
    player.Shot("after-bonus-stage");

    // The first change of section is free.
    const int coinsBeforeSection = UserInfo::Instance()->coin();
    ASSERT_TRUE(player.GoToTheNextSection());
    EXPECT_EQ(UserInfo::Instance()->currentSection(), 1);
    EXPECT_EQ(UserInfo::Instance()->coin(), coinsBeforeSection);
    ASSERT_NE(playthrough::Player::Thumb(11), nullptr);
    EXPECT_TRUE(playthrough::Player::Thumb(11)->isCurrent());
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
    EXPECT_EQ(UserInfo::Instance()->coin(), coins - GameConfig::CONTINUE_COIN);
    ASSERT_TRUE(player.FailByAWrongTap());
    ASSERT_TRUE(player.ContinueWithAnAdvertisement());
    EXPECT_EQ(UserInfo::Instance()->coin(), coins - GameConfig::CONTINUE_COIN) << "the advertisement is free";
    ASSERT_TRUE(player.FailByAWrongTap());
    const int hearts = LifeManager::Instance()->currentLife();
    ASSERT_TRUE(player.Retry());
    EXPECT_EQ(LifeManager::Instance()->currentLife(), hearts - 1);
    ASSERT_TRUE(player.PlayToTheClear());
    ASSERT_TRUE(player.TakeTheClear());
}

} // namespace
