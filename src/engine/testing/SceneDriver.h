#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"

#include <string_view>

namespace eng {
class Button;
class EventSystem;
class InputSystem;
class Transform;
} // namespace eng

namespace eng::testing {

class TestEngine;

/// Plays a scene the way a player would, for tests: finds objects by path, taps buttons through the real
/// event system at their screen position, presses the back key, drags, and steps time. Works on a
/// TestEngine it does not own; makes the engine's event system if there is none yet.
class SceneDriver {
public:
    explicit SceneDriver(TestEngine& test);

    /// The active object at a slash path from a root ("Canvas/Popup/ButtonOk"), or null.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The first component T of the active object at a path, or null.
    template <typename T> [[nodiscard]] T* Find(std::string_view path) const;

    /// Screen position (pixels, origin lower left) of the centre of an object's interface rectangle.
    [[nodiscard]] static Vector2 ScreenCentre(const Transform& transform);

    /// Taps the centre of the button at a path (or the given button): pointer down, one frame, pointer up,
    /// one frame. True when the tap clicked that button; false (and logged) when the button is missing or
    /// inactive, when something else is topmost there, or when the button did not click.
    bool Tap(std::string_view path);
    bool Tap(Button* button);
    /// Pointer down at a screen point, one frame, pointer up, one frame.
    void TapAt(Vector2 screenPoint);
    /// Back key (Escape) down, one frame, up, one frame.
    void PressBack();
    /// Pointer down at `from`, then `frames` frames moving in even steps to `to`, then up there and one
    /// more frame. Screen pixels.
    void Drag(Vector2 from, Vector2 to, int frames);

    void StepFrames(int frames = 1);
    void StepSeconds(double seconds);
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);

    /// Draws the current frame offscreen at the given size (the screen size of later frames) and writes
    /// it as a PNG; false (logged) when the renderer or the file fails.
    bool SaveScreenshot(const std::string& path, int width = 720, int height = 1280);

    [[nodiscard]] EventSystem& events() const { return _events; }
    [[nodiscard]] InputSystem& input() const { return _input; }

private:
    TestEngine& _test;
    InputSystem& _input;
    EventSystem& _events;
};

template <typename T> T* SceneDriver::Find(std::string_view path) const {
    SceneObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace eng::testing
