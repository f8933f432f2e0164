/*
 * Boots a minimal "Container" scene inside a test engine and checks what the container does with
 * the screen shape, the start screen, the back key, loss of focus, a reconnect, a failed boot step
 * and attribution. The fixture registers the scene builder, then Boot sets the screen, loads the
 * scene and steps frames until the container singleton can be used. Tests act through the engine,
 * the scene driver or the container, and read the outcome from scene objects, counters raised by
 * callbacks, or the log. Settings, providers and callbacks go through shared static or singleton
 * access, so what a boot should see is set before Boot is called.
 */
#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "frame/Singleton.h"
#include "platform/AttributionProvider.h"
#include "platform/SandboxAttribution.h"
#include "services/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace {

// A plain singleton that belongs to no scene object, used to show that such state keeps its value
// across a reconnect.
struct Progress : Singleton<Progress> {
    int coins = 0;
};

// The smallest "Container" scene: the container, a letterbox and a start screen.
void BuildTestContainer() {
    auto* container = eng::SceneObject::Create("Container")->AddComponent<Container>();
    container->goLetterBox = eng::SceneObject::Create("LetterBox", container->transform());
    auto* init = eng::SceneObject::Create("InitScreen", container->transform())->AddComponent<InitScreen>();
    init->goLoading = eng::SceneObject::Create("Loading", init->transform());
    init->goError = eng::SceneObject::Create("Error", init->transform());
    // Starts hidden, so a test that finds the screen active knows that the boot showed it.
    init->gameObject()->SetActive(false);
    container->initScreen = init;
}

class ContainerBoot : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneManager::RegisterScene("Container", BuildTestContainer);
        ReconnectScene::Register();
    }
    // The screen size is static and is not tied to the fixture, so the 9:16 design size is put
    // back for whatever runs next.
    void TearDown() override { eng::Screen::SetSize(720, 1280); }
    // Sets the size before loading, so the container's first frames already see it. The returned
    // pointer belongs to the loaded scene and must not be used once a reconnect has replaced that
    // scene.
    Container* Boot(int width, int height) {
        eng::Screen::SetSize(width, height);
        eng::SceneManager::LoadScene("Container");
        test.StepFrames(3);
        return Container::Instance();
    }
    // Declared before the driver, which is built from it: members are initialised in declaration
    // order.
    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

// The design is 720x1280, a height to width ratio of 1.78. 1080x1920 has the same ratio and gets
// no letterbox, while 1080x2160 has 2.0 and does.
TEST_F(ContainerBoot, LetterboxOnlyOnScreensTallerThanTheDesign) {
    EXPECT_FALSE(Boot(1080, 1920)->goLetterBox->activeSelf()) << "9:16";
    eng::SceneManager::LoadScene("Container");
    EXPECT_TRUE(Boot(1080, 2160)->goLetterBox->activeSelf()) << "9:18";
}

TEST_F(ContainerBoot, TheLetterboxFollowsTheScreenWhenItChangesShape) {
    Container* container = Boot(1080, 1920);
    // The ratios are 2.17, 0.56, 2.17 and 1.78, so from the hidden start each step flips the
    // expected state. The scene is not loaded again, so a letterbox decided only at boot would
    // fail at the first step.
    for (const auto& [width, height, shown] : {std::tuple{1080, 2340, true}, std::tuple{1280, 720, false},
                                               std::tuple{450, 975, true}, std::tuple{720, 1280, false}}) {
        eng::Screen::SetSize(width, height);
        test.StepFrames(1);
        EXPECT_EQ(container->goLetterBox->activeSelf(), shown) << width << "x" << height;
    }
}

TEST_F(ContainerBoot, ShowsTheStartScreenAndWaitsForTheBundleManagerByName) {
    Debug::StartRun({});
    Container* container = Boot(720, 1280);
    EXPECT_TRUE(container->initScreen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    bool waiting = false;
    for (const auto& line : Debug::logList()) {
        // One matching line anywhere in the log is enough; its position does not matter.
        waiting |= line.find("waiting for the asset-bundle manager") != std::string::npos;
    }
    EXPECT_TRUE(waiting);
}

TEST_F(ContainerBoot, BackKeyIsHeldByCoverTutorialAndRefusingPopup) {
    ASSERT_NE(Boot(720, 1280), nullptr);
    int quitQuestions = 0;
    bool covered = false;
    bool tutorial = false;
    bool popupCurrent = false;
    ContainerRouting* routing = ContainerRouting::Instance();
    // The callbacks read the flags by reference, so each case changes the answers without
    // registering again. They are valid only while this test body runs.
    routing->AddBackKeyBlocker([&] { return covered; });
    routing->AddBackKeyBlocker([&] { return tutorial; });
    routing->SetPopupBackKey([&] { return popupCurrent; }); // a current popup that refuses takes the key
    routing->SetQuitQuestion([&](std::function<void()>) { ++quitQuestions; });
    routing->ePlace = E_Place::PIXEL_WORLDMAP;

    struct Case {
        bool covered, tutorial, popup;
        int questions;
    };
    // The last case, with nothing holding the key, must ask once; it shows that the zeros before
    // it come from the flags and not from an unconnected route.
    for (const Case c : {Case{true, false, false, 0}, Case{false, true, false, 0},
                         Case{false, false, true, 0}, Case{false, false, false, 1}}) {
        covered = c.covered;
        tutorial = c.tutorial;
        popupCurrent = c.popup;
        // Reset for each case, so the expected number is per press and not a running total.
        quitQuestions = 0;
        driver.PressBack();
        EXPECT_EQ(quitQuestions, c.questions) << c.covered << c.tutorial << c.popup;
    }
}

TEST_F(ContainerBoot, BackKeyByPlace) {
    ASSERT_NE(Boot(720, 1280), nullptr);
    int shrinks = 0;
    int pauses = 0;
    int questions = 0;
    ContainerRouting* routing = ContainerRouting::Instance();
    routing->SetPlaceBackKey(E_Place::PIXEL_LOBBY, [&] { ++shrinks; });
    routing->SetPlaceBackKey(E_Place::GAME, [&] { ++pauses; });
    routing->SetQuitQuestion([&](std::function<void()>) { ++questions; });
    using P = E_Place;
    // Seven presses: the lobby gives the one shrink and the game the one pause. Of the other five
    // places three must ask to quit and two must do nothing; the totals do not tell which.
    for (P place : {P::NONE, P::GAME_LOADING, P::PIXEL_LOBBY, P::GAME, P::SHOP, P::SKIN, P::SETTING}) {
        routing->ePlace = place;
        driver.PressBack();
    }
    EXPECT_EQ(shrinks, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(questions, 3);
}

TEST_F(ContainerBoot, FocusLostTwicePausesOnceAndOnlyInAGame) {
    ASSERT_NE(Boot(720, 1280), nullptr);
    int pauses = 0;
    ContainerRouting* routing = ContainerRouting::Instance();
    routing->SetFocusLoss(E_Place::GAME, [&] { ++pauses; });
    // Starts from a focused state, so the next call is a real loss of focus.
    test.SetFocus(true);
    routing->ePlace = E_Place::PIXEL_WORLDMAP;
    test.SetFocus(false);
    EXPECT_EQ(pauses, 0);
    test.SetFocus(true);
    routing->ePlace = E_Place::GAME;
    test.SetFocus(false);
    test.SetPaused(true); // a pause counts as another loss of focus
    test.SetFocus(true);  // regaining focus never resumes
    EXPECT_EQ(pauses, 1);
}

TEST_F(ContainerBoot, ReconnectBootsAgainWithPlainSingletonsKeptAndSceneSingletonsFresh) {
    Container* first = Boot(720, 1280);
    // The raw pointer dangles once the old scene is gone; the Ref turns false instead, so it can
    // still be tested.
    eng::Ref<Container> firstRef = first;
    Progress::Instance()->coins = 42;
    // Called only so that the dispatcher exists before the reconnect; the last check then tests
    // that it survived.
    MainThread::Instance();
    first->Reconnect();
    test.StepFrames(8);
    EXPECT_FALSE(firstRef);
    ASSERT_TRUE(Container::HasInstance());
    EXPECT_NE(eng::Ref<Container>(Container::Instance()), firstRef);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Container");
    EXPECT_EQ(Progress::Instance()->coins, 42);
    EXPECT_TRUE(MainThread::HasInstance()) << "the dispatcher lives across loads";
}

TEST_F(ContainerBoot, AFailedStepStopsTheBootWithItsReasonOnTheStartScreenAndReportsItOnce) {
    Debug::StartRun(test.TempDir() / "data");
    // A bundle manager told of no content fails its step at once.
    AssetBundleManager::Configure(ContentEnvironment{});
    GameSettings::Instance()->Set("service.address", ""); // the reports stay queued
    Container* container = Boot(720, 1280);
    EXPECT_TRUE(container->initScreen->IsShowingError());
    EXPECT_FALSE(container->initScreen->goLoading->activeSelf());

    // The boot opened the reports' queue in the player's folder before the step failed.
    int reported = 0;
    for (const AnalyticsQueue::Entry& entry : AnalyticsLog::Instance()->queue().Peek(
             AnalyticsQueue::E_Kind::CRASH, AnalyticsSender::MAX_BATCH_SIZE)) {
        // Counts only the crash entries that carry this reason. If stopping the boot reported it
        // as well, the sum would be 2.
        reported += entry.strBody.find("content delivery is not set up") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reported, 1) << "the failing step reports it; stopping the boot only says so";
    AnalyticsLog::Instance()->Stop();
    Debug::StartRun({});
}

TEST_F(ContainerBoot, TheBootStartsTheAttributionWithTheDeveloperKeyAndThePackageId) {
    auto attribution = std::make_shared<platform::SandboxAttribution>();
    // Installed before Boot, because the start is made during the boot. The test keeps its own
    // shared pointer to read afterwards what was recorded.
    platform::AttributionProvider::Use(attribution);
    GameSettings::Instance()->Set("attribution.developerKey", "test-key");
    GameSettings::Instance()->Set("app.packageId", "com.glintra.test");
    Container* container = Boot(720, 1280);
    EXPECT_EQ(attribution->starts(), 1);
    EXPECT_EQ(attribution->developerKey(), "test-key");
    EXPECT_EQ(attribution->startKey(), "test-key");
    EXPECT_EQ(attribution->appId(), "com.glintra.test");
    EXPECT_EQ(attribution->callbackObject(), container->gameObject()->name());
    AnalyticsLog::Instance()->Stop();
    // Takes the sandbox out again, so later boots do not report to this test's object.
    platform::AttributionProvider::Use(nullptr);
}

} // namespace
