#include "services/AdFixture.h"

#include "data/DataFixture.h"
#include "data/Table_stringtableRow.h"
#include "engine/ui/Button.h"
#include "services/AdNetworkSetup.h"

namespace services_test {
namespace {

using E_Cover = ServiceScreens::E_Cover;
using E_Load = platform::SandboxAdBehaviour::E_Load;

class ADMobManagerTest : public AdFixture {};

TEST_F(ADMobManagerTest, RewardedWatchedToEndPaysOnceThenClosesAndLoadsTheNext) {
    InitializeLoaded();
    int nRewarded = 0;
    int nClosed = 0;
    ADMobManager::Instance()->ShowRewardAD(0, Counter(nRewarded), Counter(nClosed));
    EXPECT_TRUE(record.Covered(E_Cover::AD));
    EXPECT_TRUE(record.bMusicMuted);
    AdPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isWatched());

    test.StepSeconds(WATCH_SECONDS + 0.1);
    ASSERT_TRUE(panel->isWatched());
    EXPECT_EQ(nRewarded, 0) << "the reward waits for the player to close the ad";
    ASSERT_TRUE(driver.Tap(panel->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([&] { return nClosed == 1; }));
    Settle();

    EXPECT_EQ(nRewarded, 1);
    EXPECT_EQ(nClosed, 1);
    EXPECT_FALSE(record.Covered(E_Cover::AD));
    EXPECT_FALSE(record.bMusicMuted);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(StepUntil([] { return ADMobManager::Instance()->rewardUnit(0)->isLoaded(); }))
        << "a closed ad's unit loads the next one at once";
}

TEST_F(ADMobManagerTest, RewardedClosedEarlyPaysNothing) {
    InitializeLoaded();
    int nRewarded = 0;
    int nClosed = 0;
    ADMobManager::Instance()->ShowRewardAD(0, Counter(nRewarded), Counter(nClosed));
    test.StepSeconds(WATCH_SECONDS * 0.5);
    ASSERT_TRUE(Panel()->buttonClose->gameObject()->activeInHierarchy())
        << "a rewarded ad may be closed early";
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([&] { return nClosed == 1; }));
    Settle();
    EXPECT_EQ(nRewarded, 0);
    EXPECT_FALSE(record.Covered(E_Cover::AD));
}

TEST_F(ADMobManagerTest, InterstitialClosesOnlyAfterItsCountdown) {
    InitializeLoaded();
    int nClosed = 0;
    ADMobManager::Instance()->ShowInterstitialAD(0, Counter(nClosed), Counter(nClosed));
    EXPECT_TRUE(record.Covered(E_Cover::AD));
    EXPECT_FALSE(Panel()->buttonClose->gameObject()->activeSelf());
    test.StepSeconds(WATCH_SECONDS + 0.1);
    ASSERT_TRUE(Panel()->buttonClose->gameObject()->activeSelf());
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([&] { return nClosed == 1; }));
    Settle();
    EXPECT_EQ(nClosed, 1);
    EXPECT_FALSE(record.Covered(E_Cover::AD));
    EXPECT_TRUE(record.listMessageId.empty());
}

// Every way a show can find no ad ends the same: cover down, music back, the "no advertisement" message,
// and the closed callback (never the reward) only on the message's button.
struct NoAdCase {
    const char* szName;
    E_Load eLoad;
    bool bShowFails;
};
void PrintTo(const NoAdCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}
class ADMobManagerNoAdTest : public AdFixture, public ::testing::WithParamInterface<NoAdCase> {};

TEST_P(ADMobManagerNoAdTest, ShowsTheMessageAndGrantsNothing) {
    Behave(GetParam().eLoad, GetParam().bShowFails);
    ADMobManager::Instance()->Initialize();
    ASSERT_TRUE(StepUntil([] { return !ADMobManager::Instance()->rewardUnit(0)->isLoading(); }));
    int nRewarded = 0;
    int nClosed = 0;
    ADMobManager::Instance()->ShowRewardAD(0, Counter(nRewarded), Counter(nClosed));
    ASSERT_TRUE(StepUntil([&] { return !record.listMessageId.empty(); }));
    EXPECT_EQ(record.listMessageId, std::vector<int>{Table_stringtableRow::AD_NOT_READY});
    EXPECT_FALSE(record.Covered(E_Cover::AD));
    EXPECT_FALSE(record.bMusicMuted);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(nClosed, 0);
    record.onMessageButton();
    record.onMessageButton();
    EXPECT_EQ(nClosed, 1);
    EXPECT_EQ(nRewarded, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, ADMobManagerNoAdTest,
                         ::testing::Values(NoAdCase{"NoFill", E_Load::NO_FILL, false},
                                           NoAdCase{"LoadFailure", E_Load::FAILURE, false},
                                           NoAdCase{"ShowFailure", E_Load::FILL, true}),
                         [](const auto& info_) { return std::string(info_.param.szName); });

TEST_F(ADMobManagerTest, ShowWhileLoadingShowsTheMessageAndStartsNoSecondLoad) {
    Behave(E_Load::FILL, false, 30.0f);
    ADMobManager::Instance()->Initialize();
    const int nCreated = network->nCreated;
    ADMobManager::Instance()->ShowRewardAD(0, [] {});
    ASSERT_TRUE(StepUntil([&] { return !record.listMessageId.empty(); }));
    EXPECT_EQ(network->nCreated, nCreated);
    EXPECT_TRUE(ADMobManager::Instance()->rewardUnit(0)->isLoading());
}

TEST_F(ADMobManagerTest, MusicMutedBeforeTheAdStaysMuted) {
    InitializeLoaded();
    record.bMusicMuted = true;
    int nClosed = 0;
    ADMobManager::Instance()->ShowRewardAD(
        0, [] {}, Counter(nClosed));
    Panel()->Close();
    ASSERT_TRUE(StepUntil([&] { return nClosed == 1; }));
    EXPECT_TRUE(record.bMusicMuted);
    EXPECT_EQ(record.nMuteChanges, 0);
}

TEST_F(ADMobManagerTest, ResetDropsTheCallbacksOfAnAdStillShowing) {
    InitializeLoaded();
    int nRewarded = 0;
    ADMobManager::Instance()->ShowRewardAD(0, Counter(nRewarded));
    test.StepSeconds(WATCH_SECONDS + 0.1);
    ADMobManager::Instance()->Reset();
    EXPECT_FALSE(record.Covered(E_Cover::AD));
    Panel()->Close();
    Settle();
    EXPECT_EQ(nRewarded, 0);
}

TEST_F(ADMobManagerTest, UnitsFollowTheConfiguredIdLists) {
    GameSettings::Instance()->Set("ads.rewardUnitIds", nlohmann::json::array());
    ADMobManager::Instance()->Initialize();
    EXPECT_EQ(ADMobManager::Instance()->rewardUnitCount(), 0);
    EXPECT_EQ(ADMobManager::Instance()->interstitialUnitCount(), 1);
    EXPECT_EQ(ADMobManager::Instance()->interstitialUnit(0)->adUnitId(), INTERSTITIAL_ID);

    ADMobManager::Instance()->ShowRewardAD(0, [] {});
    ASSERT_TRUE(StepUntil([&] { return !record.listMessageId.empty(); }))
        << "a missing unit is no advertisement";
}

TEST_F(ADMobManagerTest, AnEmptyUnitIdRequestsNothing) {
    GameSettings::Instance()->Set("ads.rewardUnitIds", {""});
    const int nBefore = network->nCreated;
    ADMobManager::Instance()->Initialize();
    EXPECT_EQ(network->nCreated, nBefore + 1) << "only the interstitial unit loads";
    EXPECT_TRUE(data_test::Logged("AdUnitId"));
    ADMobManager::Instance()->ShowRewardAD(0, [] {});
    ASSERT_TRUE(StepUntil([&] { return !record.listMessageId.empty(); }));
}

TEST_F(ADMobManagerTest, EachPlaceLogsItsAdEventWhenTapped) {
    Behave(E_Load::NO_FILL);
    ADMobManager::Instance()->Initialize();
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::SHOP, [] {});
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::POPUP_SHOWER_GAME_CLEAR, [] {});
    ASSERT_EQ(record.listEvent.size(), 2u);
    EXPECT_EQ(record.listEvent[0].first, ADMobManager::AD_EVENT);
    EXPECT_EQ(record.listEvent[0].second.at("reward"), "shop");
    EXPECT_EQ(record.listEvent[1].second.at("reward"), "popup_shower_game_clear");
}

TEST(ADMobManagerRule, InterstitialEveryThirdLevelOfASectionAfterTheFirst) {
    struct Case {
        int nClearedLevel;
        int nSection;
        bool bShows;
    };
    for (const Case& c :
         {Case{13, 1, true}, Case{16, 1, true}, Case{19, 1, true}, Case{10, 1, false}, Case{11, 1, false},
          Case{14, 1, false}, Case{3, 0, false}, Case{9, 0, false}, Case{23, 2, true}}) {
        EXPECT_EQ(ADMobManager::IsInterstitialTurn(c.nClearedLevel, c.nSection), c.bShows)
            << c.nClearedLevel << " cleared, section " << c.nSection;
    }
}

TEST_F(ADMobManagerTest, SandboxAnswersComeFromTheSettings) {
    GameSettings::Instance()->Set("ads.sandbox.load", "no_fill");
    GameSettings::Instance()->Set("ads.sandbox.showFails", 1);
    GameSettings::Instance()->Set("ads.sandbox.loadMilliseconds", 250);
    GameSettings::Instance()->Set("ads.sandbox.watchSeconds", 7);
    const platform::SandboxAdBehaviour behaviour = AdNetworkSetup::BehaviourFromSettings();
    EXPECT_EQ(behaviour.eLoad, E_Load::NO_FILL);
    EXPECT_TRUE(behaviour.bShowFails);
    EXPECT_FLOAT_EQ(behaviour.nLoadSeconds, 0.25f);
    EXPECT_FLOAT_EQ(behaviour.nWatchSeconds, 7.0f);

    GameSettings::Instance()->Set("ads.sandbox.load", "sometimes");
    EXPECT_EQ(AdNetworkSetup::BehaviourFromSettings().eLoad, E_Load::FILL)
        << "an unknown answer keeps the default";
}

} // namespace
} // namespace services_test
