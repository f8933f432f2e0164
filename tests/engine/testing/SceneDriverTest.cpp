/*
 * Drives small interface scenes through the scene driver and checks what the scene itself noticed:
 * click counters on buttons, and behaviours that poll input once per frame. Because those
 * behaviours see only what is current in their own frame, how many frames the driver steps matters
 * as much as the input it sends. Failed taps are checked by their return value and by the logged
 * reason.
 */
#include "engine/testing/SceneDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/EventSystem.h"

#include "engine/ui/InterfaceBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Vector2;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::ScreenAt;

class SceneDriverTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::UseLetterboxedScreen(); }
    // The engine is declared before the driver that is built on it: members are constructed in
    // this order and destroyed in reverse, so the driver never outlives its engine.
    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
};

TEST_F(SceneDriverTest, TapFindsTheButtonByPathAndReportsWhatStoppedIt) {
    eng::Canvas* canvas = MakeCanvas("Canvas");
    eng::Image* popup = MakeImage("Popup", canvas, {100, -300}, {400, 300});
    // Half scale makes the lookup and the tap depend on the parent's transform: x is 100 + 200 ×
    // 0.5 = 200. A position that ignored the scale would be 300, outside the button's halved width
    // of 60.
    popup->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    int clicks = 0;
    MakeButton("Ok", popup, {200, 0}, {120, 80}, clicks); // at (200, -300) in design units

    EXPECT_EQ(driver.Find("Canvas/Popup/Ok"), popup->transform()->Find("Ok")->gameObject());
    EXPECT_TRUE(driver.Tap("Canvas/Popup/Ok"));
    EXPECT_EQ(clicks, 1);

    eng::LogCapture log;
    EXPECT_FALSE(driver.Tap("Canvas/Popup/Missing"));
    EXPECT_TRUE(log.Contains("no active button at 'Canvas/Popup/Missing'"));

    // The button is still active and found by its path, so this tap fails at the hit test and not
    // at the lookup.
    MakeImage("Cover", MakeCanvas("CoverCanvas", 10), {0, 0}, {720, 1280});
    EXPECT_FALSE(driver.Tap("Canvas/Popup/Ok"));
    EXPECT_TRUE(log.Contains("tap on 'Ok' lands on 'Cover'"));
    EXPECT_EQ(clicks, 1);
}

// Reads the back key and the pointer the way game code does, every frame.
class InputReader : public eng::Behaviour {
public:
    int backPresses = 0;
    int backHeldFrames = 0;
    std::vector<Vector2> downs, ups;

protected:
    void Update() override {
        backPresses += eng::Input::BackKeyDown() ? 1 : 0;
        // Counts frames with the key held, whereas the line above counts only the frame it went
        // down.
        backHeldFrames += eng::Input::GetKey(eng::KeyCode::Escape) ? 1 : 0;
        if (eng::Input::GetMouseButtonDown(0)) {
            downs.push_back(eng::Input::mousePosition());
        }
        if (eng::Input::GetMouseButtonUp(0)) {
            ups.push_back(eng::Input::mousePosition());
        }
    }
};

TEST_F(SceneDriverTest, BackKeyIsOnePressHeldForOneFrame) {
    auto* reader = eng::SceneObject::Create("Reader")->AddComponent<InputReader>();
    driver.StepFrames(1);
    driver.PressBack();
    // A further frame after the press would raise the held count to 2 if the key were still down.
    driver.StepFrames(1);
    EXPECT_EQ(reader->backPresses, 1);
    EXPECT_EQ(reader->backHeldFrames, 1);
}

// A swipe as the world map does it: once the pointer has moved far enough it pages and switches the event
// system off, so the press it began on a button cannot click; events come back a frame after the release.
class Swipe : public eng::Behaviour {
public:
    int pages = 0;

protected:
    void Update() override {
        eng::EventSystem& events = eng::EventSystem::current();
        if (_enableAt >= 0 && eng::Time::frameCount() >= _enableAt) {
            events.SetEnabled(true);
            _enableAt = -1;
        }
        const float x = eng::Input::mousePosition().x;
        if (eng::Input::GetMouseButtonDown(0)) {
            _startX = x;
            _dragging = true;
        }
        // The release is handled before the distance check, so movement first seen in the release
        // frame no longer turns a page.
        if (eng::Input::GetMouseButtonUp(0)) {
            _dragging = false;
            _enableAt = eng::Time::frameCount() + 1;
        }
        // The limit grows with the screen: 50 pixels at a width of 720, 100 at 1440. Clearing the
        // drag flag below keeps one drag to a single page.
        if (_dragging && std::abs(_startX - x) > eng::Screen::width() / 720.0f * 50.0f) {
            events.SetEnabled(false);
            ++pages;
            _dragging = false;
        }
    }

private:
    float _startX = 0.0f;
    bool _dragging = false;
    // Frame from which events are switched on again; -1 means that nothing is pending.
    std::int64_t _enableAt = -1;
};

TEST_F(SceneDriverTest, DragMovesThePointerAndASwipeOverAButtonDoesNotClickIt) {
    auto* reader = eng::SceneObject::Create("Reader")->AddComponent<InputReader>();
    auto* swipe = reader->gameObject()->AddComponent<Swipe>();
    int clicks = 0;
    MakeButton("Level", MakeCanvas("Canvas"), {0, 0}, {400, 400}, clicks);

    driver.Drag(ScreenAt({-20, 0}), ScreenAt({20, 0}), 4); // below the threshold: a tap
    EXPECT_EQ(swipe->pages, 0);
    EXPECT_EQ(clicks, 1);

    // Both ends, 150 and -150, lie on the 400-wide button, so position alone would make this a
    // click. Only the event system being off prevents it.
    driver.Drag(ScreenAt({150, 0}), ScreenAt({-150, 0}), 4);
    EXPECT_EQ(swipe->pages, 1);
    EXPECT_EQ(clicks, 1) << "the swipe began on the button but must not click it";
    // Fatal, because element 1 is read next; element 0 belongs to the short drag above.
    ASSERT_EQ(reader->downs.size(), 2u);
    EXPECT_EQ(reader->downs[1], ScreenAt({150, 0}));
    EXPECT_EQ(reader->ups[1], ScreenAt({-150, 0}));

    driver.StepFrames(1);
    EXPECT_TRUE(driver.events().enabled());
    EXPECT_TRUE(driver.Tap("Canvas/Level"));
}

} // namespace
