/*
 * Collects raw pointer and key events in a queue and turns them into per-frame state when RunPhase
 * runs. The static Input methods keep nothing themselves and ask the current engine's InputSystem.
 * The queue has no lock, so queueing must not overlap with RunPhase.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace eng {

InputSystem::InputSystem(Engine& /*engine*/) {}

void InputSystem::QueuePointerMove(Vector2 screen) {
    _queue.push_back({Event::Kind::Move, screen});
}
void InputSystem::QueuePointerDown(Vector2 screen) {
    _queue.push_back({Event::Kind::Down, screen});
}
void InputSystem::QueuePointerUp(Vector2 screen) {
    _queue.push_back({Event::Kind::Up, screen});
}
void InputSystem::QueueKeyDown(KeyCode key) {
    _queue.push_back({Event::Kind::KeyDown, {}, key});
}
void InputSystem::QueueKeyUp(KeyCode key) {
    _queue.push_back({Event::Kind::KeyUp, {}, key});
}

void InputSystem::RunPhase(FramePhase /*phase*/) {
    // Pressed and released flags last for one run; held states and positions carry over to the
    // next.
    _pointerPressed = false;
    _pointerReleased = false;
    _down.fill(false);
    _up.fill(false);
    for (const Event& event : _queue) {
        switch (event.kind) {
        case Event::Kind::Move:
            _pointerPosition = event.position;
            break;
        case Event::Kind::Down:
            _pointerPosition = event.position;
            _pressPosition = event.position;
            _pointerPressed = true;
            _pointerHeld = true;
            break;
        case Event::Kind::Up:
            _pointerPosition = event.position;
            _releasePosition = event.position;
            // A Down and an Up in one run leave pressed and released both true and held false. An
            // Up with no press before it reports no release.
            _pointerReleased = _pointerHeld || _pointerPressed;
            _pointerHeld = false;
            break;
        case Event::Kind::KeyDown:
            // Worked out from the held state before the next line changes it, so a repeat in a
            // later frame while the key is still held is not a new press.
            _down[Index(event.key)] = !_held[Index(event.key)];
            _held[Index(event.key)] = true;
            break;
        case Event::Kind::KeyUp:
            _up[Index(event.key)] = _held[Index(event.key)];
            _held[Index(event.key)] = false;
            break;
        }
    }
    // Emptied so that each event is applied in one frame only.
    _queue.clear();
}

namespace {
InputSystem& InputState() {
    return Engine::Current().GetSystem<InputSystem>();
}
} // namespace

bool Input::GetMouseButtonDown(int button) {
    // Buttons other than 0 answer false without looking up the engine.
    return button == 0 && InputState().PointerPressedThisFrame();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && InputState().PointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && InputState().PointerReleasedThisFrame();
}
Vector2 Input::mousePosition() {
    return InputState().PointerPosition();
}
bool Input::GetKey(KeyCode key) {
    return InputState().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputState().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputState().GetKeyUp(key);
}

} // namespace eng
