/*
 * Checks how the picture screen deals with advertisements, using a sandbox network whose panel the
 * tests can find and close. The base fixture configures the units, puts the network in use,
 * records analytics events and waits until a rewarded and an interstitial unit are loaded. One
 * group of tests starts a game from the balloon through a rewarded advertisement; the other closes
 * the screen and expects an interstitial only for certain progress. Simulated time drives both, so
 * waits are either fixed steps for animations or StepUntil for results that arrive later.
 */
#include "LobbyFixture.h"

#include "data/LifeManager.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "platform/AdNetworkProvider.h"
#include "platform/SandboxAdNetwork.h"
#include "services/ADMobManager.h"
#include "services/AdPanel.h"
#include "services/AdPanelPresenter.h"
#include "services/InterstitialAD.h"
#include "services/RewardAD.h"
#include "services/ServiceScreens.h"

#include <chrono>
#include <thread>

namespace {

/// The picture screen over the sandbox ad network (ads of one second); the analytics events the screen
/// logs are recorded.
class PictureScreenAdTest : public lobby_test::LobbyFixture {
protected:
    // Order matters: the unit ids, the network and the event hooks are in place before
    // ADMobManager initializes, because loading starts from them. A fatal failure here keeps
    // Google Test from running the test body.
    void SetUp() override {
        LobbyFixture::SetUp();
        MainThread::Instance();
        // One id per kind, so index 0 is the unit that the wait below looks at.
        GameSettings::Instance()->Set("ads.rewardUnitIds", {"test-reward-unit"});
        GameSettings::Instance()->Set("ads.interstitialUnitIds", {"test-interstitial-unit"});
        auto network = std::make_shared<platform::SandboxAdNetwork>();
        platform::SandboxAdBehaviour behaviour;
        // Loading takes no time and watching takes one second; the tests step 1.2 seconds to get
        // past that countdown.
        behaviour.nLoadSeconds = 0.0f;
        behaviour.nWatchSeconds = 1.0f;
        network->SetBehaviour(behaviour);
        network->SetPresenter(std::make_shared<AdPanelPresenter>());
        platform::AdNetworkProvider::Use(network);
        ServiceScreens::Hooks hooks;
        // The hook captures this fixture and writes into its list, so it must be unbound before
        // the fixture is destroyed.
        hooks.onLogEvent = [this](const std::string& strName_, const ServiceScreens::Parameter& param_) {
            listEvent.emplace_back(strName_, param_);
        };
        ServiceScreens::Instance()->Bind(std::move(hooks));
        ADMobManager::Instance()->Initialize();
        // Loading ends in later steps even with no load time, and a test that tapped before both
        // units were ready would find nothing to show.
        ASSERT_TRUE(StepUntil([] {
            ADMobManager* ads = ADMobManager::Instance();
            return ads->rewardUnit(0)->isLoaded() && ads->interstitialUnit(0)->isLoaded();
        }));
    }
    // Undoes SetUp in reverse: the manager first, then the hooks, then the network it was using,
    // and the booted lobby last.
    void TearDown() override {
        ADMobManager::Instance()->Reset();
        ServiceScreens::Instance()->Unbind();
        platform::AdNetworkProvider::Use(nullptr);
        LobbyFixture::TearDown();
    }

    // Looks the panel up on each call instead of keeping a pointer, because it comes and goes with
    // the advertisement. A null result is how the tests tell that none is showing.
    [[nodiscard]] AdPanel* Panel() const { return driver.Find<AdPanel>("AdPanel"); }

    // Events in the order they were logged, each a name with its parameters.
    std::vector<std::pair<std::string, ServiceScreens::Parameter>> listEvent;
};

/// Level 1's picture screen with its one group selected.
class StartBalloonAdTest : public PictureScreenAdTest {
protected:
    // Ends with the balloon open over the selected group, so each test can begin at the choice
    // between its two start buttons.
    void SetUp() override {
        PictureScreenAdTest::SetUp();
        ASSERT_TRUE(driver.Tap(Map()->arrLevelThumb[0]->buttonStart.Get()));
        test.StepSeconds(3.5); // the opening and the spread
        ASSERT_TRUE(driver.Tap(PixelManager::Instance()->pixelGroupList().front()->buttonThumbnail.Get()));
        balloon = Map()->pixelLobby->startBalloon.Get();
        ASSERT_TRUE(balloon->gameObject()->activeInHierarchy());
    }
    /// Taps the advertisement start and waits for the house advertisement.
    void WatchStart() {
        // This button starts the group by way of an advertisement, whereas the balloon's
        // buttonStart used in the other lobby tests starts it directly.
        ASSERT_TRUE(driver.Tap(balloon->buttonJump.Get()));
        ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    }

    // Borrowed from the lobby's scene and set in SetUp; the fixture does not own it.
    PixelLobbyStartBalloon* balloon = nullptr;
};

using Event = std::pair<std::string, ServiceScreens::Parameter>;

// The reward is the start itself, not a free heart: the group still costs one.
TEST_F(StartBalloonAdTest, AWatchedAdvertisementStartsTheGroupForOneHeart) {
    WatchStart();
    // Compares the whole list, so exactly one event may have been logged, and that before the
    // advertisement is finished.
    EXPECT_EQ(listEvent, (std::vector<Event>{{"AD", {{"reward", "start_balloon"}}}}));
    test.StepSeconds(1.2); // the countdown
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    // The reward arrives some steps after the panel closes. The wait ends at the first drop in
    // hearts, and the next line checks that the drop was exactly one.
    ASSERT_TRUE(StepUntil([] { return LifeManager::Instance()->currentLife() < GameConfig::MAX_FREE_LIFE; }));
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE - 1);
    test.StepSeconds(3.0);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::GAME);
}

// Closing before the second is up must cost no heart and leave the player on the picture.
TEST_F(StartBalloonAdTest, AnAdvertisementClosedEarlyStartsNothing) {
    WatchStart();
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([this] { return Panel() == nullptr; }));
    // Gives a reward that arrived late the time to show itself before the checks that nothing
    // happened.
    test.StepSeconds(1.0);
    EXPECT_EQ(LifeManager::Instance()->currentLife(), GameConfig::MAX_FREE_LIFE);
    EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::PIXEL_LOBBY);
    EXPECT_EQ(listEvent.size(), 1u) << "the event is logged at the tap, watched or not";
}

// One row of the closing test: the levels cleared, the zero-based section shown, and whether an
// advertisement is expected.
struct CloseCase {
    const char* szName;
    int nCleared;
    int nSection;
    bool bInterstitial;
};
// Google Test finds this by argument type, so it must stay in the namespace of CloseCase. Failures
// then print the case's name.
void PrintTo(const CloseCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

/// The picture screen of the reached section's first level, closed with its close button.
class InterstitialCloseTest : public PictureScreenAdTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    // The progress comes from the test parameter and is set before the boot, so the map opens on
    // the wanted section.
    void Prepare() override {
        UserInfo::Instance()->SetClearLevel(GetParam().nCleared);
        UserInfo::Instance()->SetCurrentSection(GetParam().nSection);
    }
};

TEST_P(InterstitialCloseTest, EveryThirdLevelOfALaterSectionClosesThroughAnInterstitial) {
    PixelLobby* screen = Map()->pixelLobby.Get();
    ASSERT_TRUE(driver.Tap(Map()->arrLevelThumb[0]->buttonStart.Get()));
    test.StepSeconds(0.5);
    ASSERT_TRUE(screen->isScaleUp());
    ASSERT_TRUE(driver.Tap(screen->buttonClose.Get()));
    test.StepSeconds(0.5);
    // Without an advertisement, half a second is enough for the screen to shrink, and the test
    // ends here.
    if (!GetParam().bInterstitial) {
        EXPECT_FALSE(screen->isScaleUp());
        EXPECT_EQ(Panel(), nullptr);
        return;
    }
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    // With an advertisement due, the same half second has passed but the picture must still be
    // open; it shrinks after the panel is closed.
    EXPECT_TRUE(screen->isScaleUp()) << "the screen waits for the advertisement";
    test.StepSeconds(1.2); // the interstitial's close comes after its countdown
    ASSERT_TRUE(driver.Tap(Panel()->buttonClose.Get()));
    ASSERT_TRUE(StepUntil([screen] { return !screen->isScaleUp(); }));
}

// Counted inside section 1, 13 - 10 = 3 and 16 - 10 = 6 are multiples of three and 14 - 10 = 4 is
// not. The last case repeats 13 with section 0, so only the section differs from the first. The
// lambda turns each name into the test's suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, InterstitialCloseTest,
                         ::testing::Values(CloseCase{"Cleared13InSection1", 13, 1, true},
                                           CloseCase{"Cleared16InSection1", 16, 1, true},
                                           CloseCase{"Cleared14InSection1", 14, 1, false},
                                           CloseCase{"Cleared13InTheFirstSection", 13, 0, false}),
                         [](const auto& info_) { return std::string(info_.param.szName); });

} // namespace
