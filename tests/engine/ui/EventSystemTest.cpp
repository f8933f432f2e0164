/*
 * Checks which interface element receives a press and when a press becomes a click. Tests build
 * canvases, buttons and images with the uitest helpers, queue pointer input through a SceneDriver,
 * and step frames so that the event system handles it; click counters and log lines show the
 * result. Positions are written in design points and turned into screen points by ScreenAt. The
 * table tests build another engine and driver for each case, so that what one case switches off or
 * destroys does not reach the next.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Text.h"

#include "InterfaceBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Vector2;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::ScreenAt;

class EventSystemTest : public ::testing::Test {
protected:
    // Runs before the test body, so the canvases made there and the points from ScreenAt rely on
    // the same screen.
    void SetUp() override { uitest::UseLetterboxedScreen(); }

    // Press at one design point, release at another, a frame each.
    void PressAndRelease(Vector2 down, Vector2 up) {
        driver.input().QueuePointerDown(ScreenAt(down));
        driver.StepFrames(1);
        driver.input().QueuePointerUp(ScreenAt(up));
        driver.StepFrames(1);
    }

    // The order of these members matters: the driver is built on the engine, and events refers to
    // the driver's event system.
    eng::testing::TestEngine test;
    eng::testing::SceneDriver driver{test};
    eng::EventSystem& events = driver.events();
};

TEST_F(EventSystemTest, LaterSiblingAndChildrenAreOnTop) {
    eng::Canvas* canvas = MakeCanvas("Canvas");
    int first = 0;
    int second = 0;
    eng::Button* a = MakeButton("A", canvas, {0, 0}, {200, 200}, first);
    eng::Button* b = MakeButton("B", canvas, {50, 0}, {200, 200}, second);
    eng::Image* label = MakeImage("Label", a, {0, 0}, {50, 50}); // inside A, below B

    // At x = 20 the three overlap: A covers -100 to 100, B -50 to 150 and the label -25 to 25.
    const Vector2 overlap = ScreenAt({20, 0});
    // The list runs from front to back: B is the later sibling, and the label lies above its own
    // parent A.
    EXPECT_EQ(events.RaycastAll(overlap), (std::vector<eng::Graphic*>{b->GetComponent<eng::Image>(), label,
                                                                      a->GetComponent<eng::Image>()}));
    driver.TapAt(overlap);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // Moves B behind A, which leaves A's label in front.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(events.TopmostTarget(overlap), label);
    driver.TapAt(overlap);
    EXPECT_EQ(first, 1) << "a plain child of a button presses the button";
    EXPECT_EQ(second, 1);
}

TEST_F(EventSystemTest, CanvasSortingOrderDecidesOverHierarchy) {
    eng::Canvas* high = MakeCanvas("High", 5);
    eng::Canvas* low = MakeCanvas("Low", 0); // later in the hierarchy, drawn earlier
    int highClicks = 0;
    int lowClicks = 0;
    int nestedClicks = 0;
    MakeButton("HighButton", high, {0, 0}, {300, 300}, highClicks);
    MakeButton("LowButton", low, {0, 0}, {300, 300}, lowClicks);
    // Order 100 has no effect yet. Without overrideSorting this canvas takes part at its parent's
    // order 0, below High's 5.
    eng::Canvas* nested = MakeCanvas("Nested", 100, low->transform());
    MakeButton("NestedButton", nested, {0, 0}, {300, 300}, nestedClicks);
    const Vector2 centre = ScreenAt({0, 0});

    driver.TapAt(centre);
    EXPECT_EQ(highClicks, 1) << "a nested canvas that does not override sorting draws within its parent";

    nested->overrideSorting = true;
    driver.TapAt(centre);
    EXPECT_EQ(nestedClicks, 1);

    nested->sortingOrder = 5; // tie with High: hierarchy order decides, and Nested comes later
    driver.TapAt(centre);
    EXPECT_EQ(nestedClicks, 2);

    // Nested has to go as well as High, or it would take the tap before LowButton.
    nested->gameObject()->SetActive(false);
    high->SetEnabled(false); // its elements are no longer drawn
    driver.TapAt(centre);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(highClicks, 1);
}

// A full-screen cover above a button: whether the tap reaches the button.
TEST_F(EventSystemTest, CoverSwallowsTapsUnlessItLetsThemThrough) {
    // The function setUp changes the cover after it is built, and reachesButton tells whether the
    // tap should then get past it.
    struct Case {
        const char* name;
        std::function<void(eng::Image&)> setUp;
        bool reachesButton;
    };
    const std::vector<Case> cases = {
        {"raycast target", [](eng::Image&) {}, false},
        {"not a raycast target", [](eng::Image& cover) { cover.raycastTarget = false; }, true},
        {"group lets presses through",
         [](eng::Image& cover) {
             // The cover is still a raycast target itself; the group on the same object is what
             // lets the press through.
             cover.gameObject()->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"transparent group still blocks",
         [](eng::Image& cover) { cover.gameObject()->AddComponent<eng::CanvasGroup>()->alpha = 0.0f; },
         false},
        {"inactive", [](eng::Image& cover) { cover.gameObject()->SetActive(false); }, true},
        {"image switched off", [](eng::Image& cover) { cover.SetEnabled(false); }, true},
        {"cover in a lower canvas",
         [](eng::Image& cover) {
             // The cover's parent is its canvas. Order -1 puts that whole canvas behind the one
             // with the button.
             cover.transform()->parent()->GetComponent<eng::Canvas>()->sortingOrder = -1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::TestEngine engine;
        eng::testing::SceneDriver scene{engine};
        int clicks = 0;
        eng::Button* button = MakeButton("Button", MakeCanvas("Screen"), {0, -200}, {200, 100}, clicks);
        // Its canvas is made after the button's, so the unchanged cover lies in front. The first
        // case depends on that.
        eng::Image* cover = MakeImage("Cover", MakeCanvas("Cover"), {0, 0}, {720, 1280});
        c.setUp(*cover);
        // Tap reports whether the button was clicked, and the counter must agree with it.
        EXPECT_EQ(scene.Tap(button), c.reachesButton);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
    }
}

// A button that cannot click still swallows the press: the button below it gets nothing.
TEST_F(EventSystemTest, NonInteractableButtonSwallowsWithoutClicking) {
    const std::vector<std::pair<const char*, std::function<void(eng::Button&)>>> cases = {
        {"button", [](eng::Button& top) { top.interactable = false; }},
        {"canvas group",
         [](eng::Button& top) {
             // The group goes on the panel around the button, so the button has to take the
             // setting from its parent.
             auto* group = top.transform()->parent()->gameObject()->AddComponent<eng::CanvasGroup>();
             group->interactable = false;
         }},
    };
    for (const auto& [name, makeNonInteractable] : cases) {
        SCOPED_TRACE(name);
        eng::testing::TestEngine engine;
        eng::testing::SceneDriver scene{engine};
        int belowClicks = 0;
        int topClicks = 0;
        eng::Canvas* canvas = MakeCanvas("Canvas");
        MakeButton("Below", canvas, {0, 0}, {300, 300}, belowClicks);
        // The panel also lies over the lower button, so there are two layers the press must not
        // fall through.
        eng::Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
        eng::Button* top = MakeButton("Top", panel, {0, 0}, {200, 200}, topClicks);
        makeNonInteractable(*top);
        // Starts just before the tap, so the message found below comes from the tap and not from
        // building the scene.
        eng::LogCapture log;
        EXPECT_FALSE(scene.Tap(top));
        EXPECT_EQ(topClicks, 0);
        EXPECT_EQ(belowClicks, 0);
        EXPECT_FALSE(top->IsPressed());
        EXPECT_TRUE(log.Contains("did not click"));
    }
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverTheSameButton) {
    eng::Canvas* canvas = MakeCanvas("Canvas");
    // A covers x from -300 to -100 and B from 100 to 300, so x = 0 lies between them and belongs
    // to neither.
    int aClicks = 0;
    int bClicks = 0;
    eng::Button* a = MakeButton("A", canvas, {-200, 0}, {200, 200}, aClicks);
    MakeButton("B", canvas, {200, 0}, {200, 200}, bClicks);
    MakeImage("Plain", canvas, {0, 400}, {200, 200});

    PressAndRelease({-200, 0}, {0, -500}); // released over nothing
    PressAndRelease({-200, 0}, {200, 0});  // released over another button
    PressAndRelease({200, 0}, {-200, 0});
    PressAndRelease({0, 400}, {-200, 0}); // pressed on a plain element
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(bClicks, 0);

    // Leaving and coming back before the release still clicks; the pressed look ends with the press.
    driver.input().QueuePointerDown(ScreenAt({-200, 0}));
    driver.StepFrames(1);
    EXPECT_TRUE(a->IsPressed());
    driver.input().QueuePointerMove(ScreenAt({0, -500}));
    driver.StepFrames(1);
    // The point differs from the press point but is still inside A: the release must hit the same
    // button, not the same spot.
    driver.input().QueuePointerUp(ScreenAt({-150, 50}));
    driver.StepFrames(1);
    EXPECT_EQ(aClicks, 1);
    EXPECT_FALSE(a->IsPressed());
    // The pressed look changes the scale, so it must be back at 1 after the release.
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);

    // Down and up within one frame is a click too.
    driver.input().QueuePointerDown(ScreenAt({200, 0}));
    // Both events are queued before the frame runs, so the system must handle them in order and
    // not just look at the final pointer state.
    driver.input().QueuePointerUp(ScreenAt({200, 0}));
    driver.StepFrames(1);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothingAndCancelsThePress) {
    int clicks = 0;
    eng::Button* button = MakeButton("Button", MakeCanvas("Canvas"), {0, 0}, {200, 200}, clicks);
    events.SetEnabled(false);
    EXPECT_FALSE(driver.Tap(button));

    events.SetEnabled(true);
    driver.input().QueuePointerDown(ScreenAt({0, 0}));
    driver.StepFrames(1);
    EXPECT_TRUE(button->IsPressed());
    events.SetEnabled(false); // as a swipe does once it starts paging
    // No frame is stepped in between: switching the system off ends the press at once.
    EXPECT_FALSE(button->IsPressed());
    // Switched on again before the release, so the missing click is due to the cancelled press and
    // not to a disabled system.
    events.SetEnabled(true);
    driver.input().QueuePointerUp(ScreenAt({0, 0}));
    driver.StepFrames(1);
    EXPECT_EQ(clicks, 0) << "the cancelled press cannot click on its release";

    // A new press works as usual, so cancelling leaves nothing behind that blocks later clicks.
    EXPECT_TRUE(driver.Tap(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenerMayDestroyOrHideItsOwnScreen) {
    const std::vector<std::pair<const char*, std::function<void(eng::SceneObject*)>>> cases = {
        {"destroy", [](eng::SceneObject* screen) { eng::Destroy(screen); }},
        {"hide", [](eng::SceneObject* screen) { screen->SetActive(false); }},
        {"hide and switch events off",
         [](eng::SceneObject* screen) {
             screen->SetActive(false);
             eng::EventSystem::current().SetEnabled(false);
         }},
    };
    for (const auto& [name, close] : cases) {
        SCOPED_TRACE(name);
        eng::testing::TestEngine engine;
        eng::testing::SceneDriver scene{engine};
        eng::Canvas* screen = MakeCanvas("Screen");
        int clicks = 0;
        eng::Button* button = MakeButton("Close", screen, {0, 0}, {200, 200}, clicks);
        eng::SceneObject* screenObject = screen->gameObject();
        // Runs after the counter that MakeButton adds and before the one below, so the screen
        // closes in the middle of the click's listeners.
        button->AddListener([screenObject, &close] { close(screenObject); });
        int laterClicks = 0;
        button->AddListener([&laterClicks] { ++laterClicks; });
        // Tests false once the button is destroyed, which the raw pointer cannot tell. The pressed
        // state is read only in the cases that merely hide the screen.
        eng::Ref<eng::Button> ref = button;
        eng::LogCapture log;
        EXPECT_TRUE(scene.Tap(button));
        scene.TapAt(ScreenAt({0, 0})); // the screen is gone: nothing to press
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(laterClicks, 1) << "listeners of the click all run";
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        if (ref) {
            EXPECT_FALSE(ref->IsPressed());
        }
    }
}

// Follows a press: records what it was sent, in canvas space.
class DragRecorder : public eng::Behaviour, public eng::IPointerHandler {
public:
    std::vector<std::string> calls;
    std::vector<Vector2> positions;
    void OnPointerDown(Vector2 p) override { Record("down", p); }
    void OnDrag(Vector2 p) override { Record("drag", p); }
    void OnPointerUp(Vector2 p) override { Record("up", p); }

private:
    // Adds to both lists together, so an index means the same call in calls and positions.
    void Record(const char* call, Vector2 p) {
        calls.emplace_back(call);
        positions.push_back(p);
    }
};

TEST_F(EventSystemTest, PointerHandlerFollowsAPressFromItsElementsOnly) {
    eng::Canvas* canvas = MakeCanvas("Canvas");
    eng::Image* strip = MakeImage("Strip", canvas, {0, -500}, {720, 200});
    auto* recorder = strip->gameObject()->AddComponent<DragRecorder>();
    int clicks = 0;
    MakeButton("Handle", strip, {0, 0}, {80, 50}, clicks); // presses on it reach both

    // The press starts on Handle, a child of the strip, and the recorder on the strip must still
    // get it. Three steps over 300 units put the drags at x = 100, 200 and 300.
    driver.Drag(ScreenAt({0, -500}), ScreenAt({300, -500}), 3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
    ASSERT_EQ(recorder->positions.size(), 5u);
    EXPECT_NEAR(recorder->positions[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(recorder->positions[1].x, 100.0f, 0.01f);
    EXPECT_NEAR(recorder->positions[4].x, 300.0f, 0.01f);
    EXPECT_EQ(clicks, 0) << "released away from the button";

    // Only the calls are cleared. The positions stay, so the two lists no longer match by index
    // from here on.
    recorder->calls.clear();
    // Ends over the strip: passing over or releasing on it counts for nothing when the press began
    // elsewhere.
    driver.Drag(ScreenAt({0, 300}), ScreenAt({0, -500}), 2); // began outside the strip
    EXPECT_TRUE(recorder->calls.empty());

    driver.input().QueuePointerDown(ScreenAt({-300, -500}));
    driver.StepFrames(1);
    recorder->gameObject()->SetActive(false); // switched off mid-press: nothing more is sent
    recorder->gameObject()->SetActive(true);
    // The object is active again by now, but the recorder itself is disabled, so the release must
    // not reach it either.
    recorder->SetEnabled(false);
    driver.input().QueuePointerUp(ScreenAt({-300, -500}));
    driver.StepFrames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down"}));
}

TEST_F(EventSystemTest, TextsDoNotCatchPressesUnlessAskedAndPointerOverInterface) {
    eng::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    eng::SceneObject* label = eng::SceneObject::Create("Label", canvas->transform());
    // Larger than the button and created after it, so the label covers it completely once it
    // catches presses.
    label->transform()->SetRect({400, 400});
    auto* text = label->AddComponent<eng::Text>();
    driver.TapAt(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
    text->raycastTarget = true;
    driver.TapAt(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The pointer still rests at the last tap point, where the label now counts as interface.
    EXPECT_TRUE(events.IsPointerOverInterface());
    // The label reaches only to y = 200, so at 500 there is nothing under the pointer.
    driver.input().QueuePointerMove(ScreenAt({0, 500}));
    driver.StepFrames(1);
    EXPECT_FALSE(events.IsPointerOverInterface());
}

} // namespace
