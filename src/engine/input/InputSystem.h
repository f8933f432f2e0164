#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <vector>

namespace eng {

class Engine;

/// Pointer and key state of the current frame. Backends (the window, the test harness) queue raw events
/// between frames; at the start of a frame they are applied in order, so a press and a release in the same
/// frame both show. Mouse and touch are one pointer; positions are screen pixels, origin lower left.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    [[nodiscard]] unsigned Phases() const override { return static_cast<unsigned>(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    /// Queues events for the next frame.
    void QueuePointerMove(Vector2 screen);
    void QueuePointerDown(Vector2 screen);
    void QueuePointerUp(Vector2 screen);
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);

    [[nodiscard]] bool PointerPressedThisFrame() const { return _pointerPressed; }
    [[nodiscard]] bool PointerHeld() const { return _pointerHeld; }
    [[nodiscard]] bool PointerReleasedThisFrame() const { return _pointerReleased; }
    [[nodiscard]] Vector2 PointerPosition() const { return _pointerPosition; }
    /// Where the pointer went down this frame, and up this frame (the event system pairs them).
    [[nodiscard]] Vector2 PressPosition() const { return _pressPosition; }
    [[nodiscard]] Vector2 ReleasePosition() const { return _releasePosition; }

    [[nodiscard]] bool GetKey(KeyCode key) const { return _held[Index(key)]; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _down[Index(key)]; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _up[Index(key)]; }

private:
    struct Event {
        enum class Kind { Move, Down, Up, KeyDown, KeyUp } kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    [[nodiscard]] static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    std::vector<Event> _queue;
    bool _pointerPressed = false;
    bool _pointerHeld = false;
    bool _pointerReleased = false;
    Vector2 _pointerPosition;
    Vector2 _pressPosition;
    Vector2 _releasePosition;
    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _down{};
    std::array<bool, kKeys> _up{};
};

/// Input of the current engine, read anywhere on the main thread. Button 0 is the pointer.
class Input {
public:
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels, origin lower left.
    [[nodiscard]] static Vector2 mousePosition();
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    /// The back key (Escape; Android's back key arrives as Escape) went down this frame.
    [[nodiscard]] static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
};

} // namespace eng
