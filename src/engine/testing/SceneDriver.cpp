/*
 * Turns a test's gestures into queued input followed by engine frames, so taps, keys and drags
 * pass through the engine's own input and event systems. Queueing alone does not step the engine,
 * which is why each gesture alternates between queueing and stepping. A tap by path resolves to a
 * button, aims at its centre and judges success by comparing the event system's last click before
 * and after. Time, focus and pause are handed straight to the TestEngine.
 */
#include "engine/testing/SceneDriver.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace eng::testing {

namespace {
constexpr const char* kSceneDriverModule = "eng.SceneDriver";
} // namespace

SceneDriver::SceneDriver(TestEngine& test)
    : _test(test), _input(test.engine().GetSystem<InputSystem>()),
      _events(test.engine().GetSystem<EventSystem>()) {}

SceneObject* SceneDriver::Find(std::string_view path) const {
    return SceneObject::Find(path);
}

Vector2 SceneDriver::ScreenCentre(const Transform& transform) {
    return Screen::CanvasToScreen(transform.TransformPoint(transform.LocalRect().Center()));
}

bool SceneDriver::Tap(std::string_view path) {
    Button* button = Find<Button>(path);
    if (!button) {
        Log::Error(kSceneDriverModule, "no active button at '" + std::string(path) + "'");
        return false;
    }
    return Tap(button);
}

bool SceneDriver::Tap(Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->transform()->HasRect()) {
        Log::Error(kSceneDriverModule, "cannot tap: no active button with an interface rectangle");
        return false;
    }
    // Name and handle are taken before the tap because frames run inside it and the click may
    // destroy the button. The pointer is not dereferenced afterwards.
    const std::string name = button->name();
    const ObjectHandle handle = button->Handle();
    const Vector2 point = ScreenCentre(*button->transform());
    // A covered button is still tapped, as a player would do. The flag only picks the warning, so
    // one tap does not log twice.
    const bool covered = _events.ButtonAt(point) != button;
    if (covered) {
        const Graphic* top = _events.TopmostTarget(point);
        Log::Warning(kSceneDriverModule,
                     "tap on '" + name + "' lands on '" + (top ? top->name() : "nothing") + "'");
    }
    // The click must be newer than this frame number. If the last click was at frame 40, an old
    // click on the same button stays at 40 and does not count, while one at 41 does.
    const std::int64_t before = _events.lastClick().frame;
    TapAt(point);
    const EventSystem::Click& click = _events.lastClick();
    const bool clicked = click.frame > before && click.button == handle;
    if (!clicked && !covered) {
        Log::Warning(kSceneDriverModule, "tap on '" + name + "' did not click it");
    }
    return clicked;
}

void SceneDriver::TapAt(Vector2 screenPoint) {
    _input.QueuePointerDown(screenPoint);
    StepFrames(1);
    _input.QueuePointerUp(screenPoint);
    StepFrames(1);
}

void SceneDriver::PressBack() {
    _input.QueueKeyDown(KeyCode::Escape);
    StepFrames(1);
    _input.QueueKeyUp(KeyCode::Escape);
    StepFrames(1);
}

void SceneDriver::Drag(Vector2 from, Vector2 to, int frames) {
    frames = std::max(1, frames);
    _input.QueuePointerDown(from);
    StepFrames(1);
    // Counting from 1 makes the last move land exactly on the target: x from 0 to 100 in 4 frames
    // moves to 25, 50, 75 and 100.
    for (int i = 1; i <= frames; ++i) {
        _input.QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        StepFrames(1);
    }
    _input.QueuePointerUp(to);
    StepFrames(1);
}

void SceneDriver::StepFrames(int frames) {
    _test.StepFrames(frames);
}
void SceneDriver::StepSeconds(double seconds) {
    _test.StepSeconds(seconds);
}
void SceneDriver::SetFocus(bool hasFocus) {
    _test.SetFocus(hasFocus);
}
void SceneDriver::SetPaused(bool paused) {
    _test.SetPaused(paused);
}

bool SceneDriver::SaveScreenshot(const std::string& path, int width, int height) {
    auto renderer = OffscreenRenderer::Create(width, height);
    if (!renderer) {
        return false;
    }
    auto& rendering = _test.engine().GetSystem<RenderSystem>();
    // The offscreen renderer stays installed after the call. When its creation fails, the earlier
    // one is left in place.
    rendering.SetRenderer(std::move(renderer));
    rendering.DrawFrame();
    return rendering.SaveScreenshot(path);
}

} // namespace eng::testing
