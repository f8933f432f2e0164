#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;
class Button;
class Engine;
class Graphic;
class InputSystem;
class Transform;

/// Sends the pointer to the interface at the start of each frame (after InputSystem). A press goes to the
/// topmost raycast target under it in drawing order: canvases by ascending effective sorting order (ties
/// by hierarchy order, a nested canvas that does not override sorting draws within its parent), and within
/// a canvas depth first in sibling order, later on top. The target's nearest live Button is pressed; a
/// target outside any button swallows the press. The release clicks when the topmost target under it
/// belongs to the same button. The nearest live IPointerHandler at or above the target follows the press.
/// Owned by the engine; made with `Engine::GetSystem<EventSystem>()` (or `current()`).
class EventSystem final : public EngineSystem {
public:
    /// The last click delivered: the button's handle (compare with `Handle()`; it outlives the button)
    /// and the frame number it happened in (-1 before the first click).
    struct Click {
        ObjectHandle button;
        std::int64_t frame = -1;
    };

    explicit EventSystem(Engine& engine);

    /// The event system of the current engine, made on first use.
    [[nodiscard]] static EventSystem& current();

    [[nodiscard]] unsigned Phases() const override { return static_cast<unsigned>(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    [[nodiscard]] bool enabled() const { return _enabled; }
    /// Switching off cancels a press in progress (no click) and lets no press reach the interface until
    /// switched on again; a pointer already down when switched on stays ignored until its next press.
    void SetEnabled(bool enabled);

    /// Every raycast target under a screen point (pixels, origin lower left), topmost first.
    [[nodiscard]] std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    /// The topmost raycast target under a screen point, or null.
    [[nodiscard]] Graphic* TopmostTarget(Vector2 screenPoint) const;
    /// The button a press at a screen point would reach, or null (nothing there, or swallowed).
    [[nodiscard]] Button* ButtonAt(Vector2 screenPoint) const;
    /// Whether the pointer is over some raycast target now.
    [[nodiscard]] bool IsPointerOverInterface() const;

    [[nodiscard]] const Click& lastClick() const { return _lastClick; }

private:
    struct Batch {
        int sortingOrder;
        int hierarchyOrder;
    };
    struct Hit {
        Graphic* graphic;
        int batch;
        int sequence;
    };

    void Press(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    void CancelPress();
    [[nodiscard]] Behaviour* LiveHandler() const;

    /// Fills _hits for a canvas-space point, then ranks the canvases in drawing order.
    void CollectHits(Vector2 canvasPoint) const;
    void CollectHits(const Transform* node, int batch, Vector2 canvasPoint) const;
    [[nodiscard]] bool IsAbove(const Hit& a, const Hit& b) const;
    [[nodiscard]] Graphic* TopmostAt(Vector2 canvasPoint) const;

    Engine& _engine;
    InputSystem& _input;
    bool _enabled = true;
    Ref<Button> _pressedButton;
    Ref<Behaviour> _pressedHandler;
    Vector2 _lastPointer; // canvas space, for drag deltas
    Click _lastClick;

    // Scratch of a raycast, kept to avoid allocating per press.
    mutable std::vector<Batch> _batches;
    mutable std::vector<Hit> _hits;
    mutable std::vector<int> _rank;
    mutable std::vector<int> _order;
};

} // namespace eng
