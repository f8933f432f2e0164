#pragma once

#include "engine/core/Vector2.h"

union SDL_Event;

namespace eng {

class Engine;
class Renderer;

/// Turns SDL's events into the engine's: mouse and touch become the pointer (in screen pixels, origin
/// lower left), keys become key codes (the controller's left stick past half way is its d-pad) (Escape and
/// Android's back key both as Escape), focus changes go to `Engine::SendApplicationFocus`, minimising and
/// restoring to `SendApplicationPause`, a resize to `Screen::SetSize`, and closing the window to
/// `Application::Quit`. A window shown, exposed, resized or restored draws its next frame even when
/// nothing in it changed.
class WindowEvents {
public:
    /// Sends into `engine`, converting positions with the renderer's window and output sizes.
    WindowEvents(Engine& engine, const Renderer& renderer) : _engine(engine), _renderer(renderer) {}

    /// Handles every event SDL has queued. Call before each frame.
    void Pump();
    /// Handles one event.
    void Handle(const SDL_Event& event);

    /// A pointer position in SDL's window coordinates (origin top left) as screen pixels.
    [[nodiscard]] Vector2 WindowToScreen(float x, float y) const;

private:
    void HandleWindowEvent(const SDL_Event& event);
    void RedrawNextFrame();
    /// The left stick's x axis (SDL's −32768 … 32767) as the d-pad's left and right.
    void HandleStickX(int value);
    void SetPaused(bool paused);

    Engine& _engine;
    const Renderer& _renderer;
    bool _paused = false;
    /// Which way the left stick holds the d-pad: −1, 0 or +1.
    int _stickX = 0;
};

} // namespace eng
