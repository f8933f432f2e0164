/*
 * Turns SDL's events into pointer and key input, focus and pause messages, screen size updates and
 * redraw requests. Pump empties SDL's queue and Handle sorts each event, passing stick and window
 * events to their own methods. Pointer positions are converted to output pixels with y running
 * upwards from the bottom. The last stick direction and pause state are remembered, so that only
 * changes are passed on.
 */
#include "engine/render/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace eng {

namespace {

// Controller buttons the game reads, by their place on SDL's standard layout.
KeyCode ButtonOf(Uint8 button) {
    // Buttons not listed give None, which Handle drops.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::GamepadSouth;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::GamepadEast;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::GamepadWest;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::GamepadNorth;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::GamepadDpadRight;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::GamepadStart;
    default:
        return KeyCode::None;
    }
}

KeyCode KeyOf(SDL_Keycode key) {
    // The three ranges are mapped by offset, so KeyCode must list letters, digits and function
    // keys in the same unbroken order as SDL. SDLK_c, for example, is 2 past SDLK_a and gives
    // KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    // Some keys share a code: the keypad's Enter reads as Return, and Android's back button reads
    // as Escape.
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return KeyCode::None;
    }
}

} // namespace

void WindowEvents::Pump() {
    SDL_Event event;
    // Runs until the queue is empty, so events that arrive during handling are taken in the same
    // call.
    while (SDL_PollEvent(&event) == 1) {
        Handle(event);
    }
}

// SDL measures y down from the top and the result measures it up from the bottom. With a 450x800
// window and a 900x1600 output, (100, 200) scales by 2 and becomes (200, 1600 - 400) = (200,
// 1200).
Vector2 WindowEvents::WindowToScreen(float x, float y) const {
    // Window coordinates may be points rather than pixels (high-density displays): scale to the output.
    const PixelSize window = _renderer.WindowSize();
    const PixelSize output = _renderer.OutputSize();
    // A window reporting no width or height gets a scale of 1 instead of a division by zero.
    const float sx = window.width > 0 ? static_cast<float>(output.width) / window.width : 1.0f;
    const float sy = window.height > 0 ? static_cast<float>(output.height) / window.height : 1.0f;
    return {x * sx, static_cast<float>(output.height) - y * sy};
}

void WindowEvents::Handle(const SDL_Event& event) {
    InputSystem& input = _engine.GetSystem<InputSystem>();
    const PixelSize output = _renderer.OutputSize();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // A touch's mouse copy carries this id. Without the test its movement would be queued
        // twice, here and from the finger event.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            input.QueuePointerMove(
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Vector2 at =
                WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.QueuePointerDown(at);
            } else {
                input.QueuePointerUp(at);
            }
        }
        break;
    // Scaled directly by the output size, since these positions do not depend on the window's
    // units. On a 900x1600 output, (0.25, 0.1) becomes (225, 1440).
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are 0..1 across the window.
        const Vector2 at{event.tfinger.x * output.width, (1.0f - event.tfinger.y) * output.height};
        if (event.type == SDL_FINGERDOWN) {
            input.QueuePointerDown(at);
        } else if (event.type == SDL_FINGERUP) {
            input.QueuePointerUp(at);
        } else {
            input.QueuePointerMove(at);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key makes SDL send further key-down events marked as repeats. They are dropped,
        // so one press queues one key down. Keys without a mapping are dropped too.
        if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None && !event.key.repeat) {
            if (event.type == SDL_KEYDOWN) {
                input.QueueKeyDown(key);
            } else {
                input.QueueKeyUp(key);
            }
        }
        break;
    // SDL sends button and axis events only for controllers that have been opened, so the cases
    // below depend on this one.
    case SDL_CONTROLLERDEVICEADDED:
        // Opened for the run; SDL closes every controller when its subsystem ends.
        (void)SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const KeyCode key = ButtonOf(event.cbutton.button); key != KeyCode::None) {
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input.QueueKeyDown(key);
            } else {
                input.QueueKeyUp(key);
            }
        }
        break;
    // Only the left stick's horizontal axis is read; the others are ignored.
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            HandleStickX(event.caxis.value);
        }
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    // Going to the background and minimising share one pause state through SetPaused, so a
    // platform that reports both still pauses the engine once.
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_QUIT:
        Application::Quit();
        break;
    default:
        break;
    }
}

// Turns the stick's position into key presses by comparing its direction with the last one kept in
// _stickX.
void WindowEvents::HandleStickX(int value) {
    // Past half way the left stick reads as the d-pad, so every screen that plays the d-pad plays it.
    constexpr int kHalfWay = 16384;
    // Gives 1 for 20000, -1 for -20000 and 0 for 9000; exactly 16384 already counts as right.
    const int direction = value >= kHalfWay ? 1 : (value <= -kHalfWay ? -1 : 0);
    // The axis reports every small movement. Without this return each one past half way would
    // release and press the same key again.
    if (direction == _stickX) {
        return;
    }
    InputSystem& input = _engine.GetSystem<InputSystem>();
    // The old direction is released before the new one is pressed. A swing from 20000 straight to
    // -20000 queues right up, then left down, so the two are not held together.
    if (_stickX != 0) {
        input.QueueKeyUp(_stickX > 0 ? KeyCode::GamepadDpadRight : KeyCode::GamepadDpadLeft);
    }
    if (direction != 0) {
        input.QueueKeyDown(direction > 0 ? KeyCode::GamepadDpadRight : KeyCode::GamepadDpadLeft);
    }
    _stickX = direction;
}

void WindowEvents::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _engine.SendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _engine.SendApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true);
        break;
    // The redraw is asked for even when SetPaused finds nothing to change, as when a maximised
    // window returns to its normal size.
    case SDL_WINDOWEVENT_RESTORED:
        SetPaused(false);
        RedrawNextFrame();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The size comes from the renderer, not from the event, which gives it in window units.
        // While a drawing resolution is set, the output keeps that size however the window is
        // resized.
        const PixelSize output = _renderer.OutputSize();
        Screen::SetSize(output.width, output.height);
        RedrawNextFrame();
        break;
    }
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        RedrawNextFrame();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
}

void WindowEvents::RedrawNextFrame() {
    // The window may have lost what it showed; an unchanged frame must be drawn again.
    if (auto* rendering = _engine.FindSystem<RenderSystem>()) {
        rendering->RedrawNextFrame();
    }
}

void WindowEvents::SetPaused(bool paused) {
    // Restoring a window that was only maximised is not a resume.
    if (paused == _paused) {
        return;
    }
    // Stored before the message goes out, so a handler that leads back here with the same state
    // returns early.
    _paused = paused;
    _engine.SendApplicationPause(paused);
}

} // namespace eng
