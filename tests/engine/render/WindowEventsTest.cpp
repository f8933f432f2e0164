/*
 * Feeds hand-built SDL events to WindowEvents and checks what the rest of the engine sees
 * afterwards: pointer and key state, focus and pause callbacks, screen size, the quit request and
 * whether a frame is sent. No window is opened; an offscreen renderer supplies the surface and its
 * size. Input tests follow one path: Handle takes the event, StepFrames runs a frame, then the
 * InputSystem is asked, because its "this frame" answers belong to the frame just stepped. Focus,
 * resize and quit are checked straight after Handle, with no frame between.
 */
#include "engine/render/WindowEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Vector2;

// Writes callbacks down as words in order of arrival, so one comparison of the list checks the
// order and also that nothing was reported twice.
class Listener : public eng::Behaviour {
public:
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// The defaults describe a left click of an ordinary mouse. SDL also makes mouse events out of
// touches and marks them with SDL_TOUCH_MOUSEID in the which field, so a test can imitate such a
// copy.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// A non-zero repeat marks the key-down events that SDL goes on sending while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Only the event id is filled in. No new size is passed along, so a handler has to get the size
// from somewhere else.
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// Events arrive in a 200 × 400 surface (no window: window and output sizes agree).
class WindowEventsTest : public ::testing::Test {
protected:
    WindowEventsTest()
        : renderer(eng::OffscreenRenderer::Create(200, 400)), events(test.engine(), *renderer) {}
    // Screen is set through static calls and outlives the fixture, so the 200 × 400 of these tests
    // must not be left for the next test in the process.
    ~WindowEventsTest() override { eng::Screen::SetSize(720, 1280); }

    eng::InputSystem& input() { return test.engine().GetSystem<eng::InputSystem>(); }

    // The order of these three matters: events is built from the engine and the renderer, so it is
    // declared last, which also makes it the first to be destroyed.
    eng::testing::TestEngine test;
    std::unique_ptr<eng::OffscreenRenderer> renderer;
    eng::WindowEvents events;
};

TEST_F(WindowEventsTest, MouseBecomesThePointerWithYCountedFromTheBottom) {
    events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
    test.StepFrames(1);
    EXPECT_TRUE(input().PointerPressedThisFrame());
    // SDL counts y from the top, the engine from the bottom: 400 - 30 = 370.
    EXPECT_EQ(input().PressPosition(), (Vector2{10.0f, 370.0f}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 0;
    events.Handle(move);
    // The release differs from the last move in both x and y, so ReleasePosition has to come from
    // this event: x is 60, not 50, and y is 400 - 400 = 0.
    events.Handle(MouseButton(SDL_MOUSEBUTTONUP, 60, 400));
    test.StepFrames(1);
    EXPECT_TRUE(input().PointerReleasedThisFrame());
    EXPECT_EQ(input().ReleasePosition(), (Vector2{60.0f, 0.0f}));
}

// Both presses land in the same frame, so the single check fails if either of them is accepted.
TEST_F(WindowEventsTest, OnlyTheLeftButtonAndRealMousePress) {
    events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30, SDL_BUTTON_RIGHT));
    events.Handle(
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)); // copy of a touch
    test.StepFrames(1);
    EXPECT_FALSE(input().PointerPressedThisFrame());
}

TEST_F(WindowEventsTest, TouchesAreThePointerToo) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, again from the top: x is 0.25 × 200 =
    // 50 and y is (1 - 0.75) × 400 = 100.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    events.Handle(finger);
    test.StepFrames(1);
    EXPECT_TRUE(input().PointerPressedThisFrame());
    EXPECT_EQ(input().PressPosition(), (Vector2{50.0f, 100.0f}));
}

TEST_F(WindowEventsTest, ControllerButtonsArriveAsKeysByTheirPlace) {
    const std::pair<Uint8, eng::KeyCode> cases[] = {
        {SDL_CONTROLLER_BUTTON_X, eng::KeyCode::GamepadWest},
        {SDL_CONTROLLER_BUTTON_A, eng::KeyCode::GamepadSouth},
        {SDL_CONTROLLER_BUTTON_Y, eng::KeyCode::GamepadNorth},
        {SDL_CONTROLLER_BUTTON_B, eng::KeyCode::GamepadEast},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, eng::KeyCode::GamepadDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, eng::KeyCode::GamepadDpadRight},
        {SDL_CONTROLLER_BUTTON_START, eng::KeyCode::GamepadStart}};
    for (const auto& [button, key] : cases) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = button;
        events.Handle(event);
        test.StepFrames(1);
        EXPECT_TRUE(input().GetKeyDown(key)) << int(button);
        // Press and release get a frame each: the press must show as GetKeyDown, and the key must
        // be up again once the release has been stepped.
        event.type = SDL_CONTROLLERBUTTONUP;
        events.Handle(event);
        test.StepFrames(1);
        EXPECT_FALSE(input().GetKey(key)) << int(button);
    }
}

TEST_F(WindowEventsTest, TheLeftStickPastHalfWayIsTheDpad) {
    // Steps a frame after each axis value, so the checks that follow see the effect of that value
    // alone on top of the state the earlier ones left.
    const auto stick = [this](Sint16 value_) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        event.caxis.value = value_;
        events.Handle(event);
        test.StepFrames(1);
    };
    using eng::KeyCode;
    // An axis runs from -32768 to 32767, so half way is about 16384: 12000 stays below it and
    // 20000 goes past it.
    stick(12000); // not yet half way
    EXPECT_FALSE(input().GetKey(KeyCode::GamepadDpadRight));
    stick(20000);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::GamepadDpadRight));
    stick(30000); // held, not pressed again
    EXPECT_TRUE(input().GetKey(KeyCode::GamepadDpadRight));
    EXPECT_FALSE(input().GetKeyDown(KeyCode::GamepadDpadRight));
    stick(-32768); // straight across: right lets go, left goes down
    EXPECT_FALSE(input().GetKey(KeyCode::GamepadDpadRight));
    EXPECT_TRUE(input().GetKeyDown(KeyCode::GamepadDpadLeft));
    stick(0);
    EXPECT_FALSE(input().GetKey(KeyCode::GamepadDpadLeft));
}

TEST_F(WindowEventsTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        events.Handle(Key(SDL_KEYDOWN, key));
        test.StepFrames(1);
        EXPECT_TRUE(input().GetKeyDown(eng::KeyCode::Escape)) << key;
        // Both keys map to Escape, so the first must be released before the second is tried;
        // otherwise Escape would still be down and no new press could be seen.
        events.Handle(Key(SDL_KEYUP, key));
        test.StepFrames(1);
    }
    events.Handle(Key(SDL_KEYDOWN, SDLK_a));
    events.Handle(Key(SDL_KEYDOWN, SDLK_a, 1)); // auto-repeat is not a new press
    test.StepFrames(1);
    EXPECT_TRUE(input().GetKeyDown(eng::KeyCode::A));
    events.Handle(Key(SDL_KEYUP, SDLK_a));
    // The release and a repeat arrive in the same frame. If a repeat counted as a press, A would
    // be down again at the check.
    events.Handle(Key(SDL_KEYDOWN, SDLK_a, 1));
    test.StepFrames(1);
    EXPECT_FALSE(input().GetKey(eng::KeyCode::A));
}

TEST_F(WindowEventsTest, FocusAndMinimisingReachBehavioursOnce) {
    auto* listener = eng::SceneObject::Create("Listener")->AddComponent<Listener>();
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        events.Handle(Window(id));
    }
    // Five events give four words: the second RESTORED finds the application already resumed and
    // adds nothing.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(eng::Application::isFocused());
}

TEST_F(WindowEventsTest, ResizeSetsTheScreenAndQuitAsksTheLoopToEnd) {
    // Starts from a size that is plainly different, so 200 × 400 can only come from handling the
    // event.
    eng::Screen::SetSize(1, 1);
    events.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(eng::Screen::width(), 200);
    EXPECT_EQ(eng::Screen::height(), 400);
    EXPECT_FALSE(eng::Application::IsQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(quit);
    EXPECT_TRUE(eng::Application::IsQuitRequested());
}

// A window that was shown again, exposed or resized may have lost what it showed: its next frame is
// drawn even if nothing in it changed. Focus changes leave the picture alone.
TEST_F(WindowEventsTest, AWindowThatMayHaveLostItsPictureDrawsTheNextFrame) {
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    // Lets the scene settle first: with nothing changing, a frame is not sent, and the cases below
    // rely on that.
    test.StepFrames(2);
    ASSERT_FALSE(rendering.LastFrame().sent);
    const std::pair<SDL_WindowEventID, bool> cases[] = {
        {SDL_WINDOWEVENT_SHOWN, true},         {SDL_WINDOWEVENT_EXPOSED, true},
        {SDL_WINDOWEVENT_SIZE_CHANGED, true},  {SDL_WINDOWEVENT_MAXIMIZED, true},
        {SDL_WINDOWEVENT_RESTORED, true},      {SDL_WINDOWEVENT_FOCUS_LOST, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    for (const auto& [event, redraws] : cases) {
        SCOPED_TRACE(static_cast<int>(event));
        events.Handle(Window(event));
        test.StepFrames(1);
        EXPECT_EQ(rendering.LastFrame().sent, redraws);
        // The forced redraw lasts for one frame; the one after it is skipped again, which also
        // leaves the next case a quiet start.
        test.StepFrames(1);
        EXPECT_FALSE(rendering.LastFrame().sent);
    }
}

} // namespace
