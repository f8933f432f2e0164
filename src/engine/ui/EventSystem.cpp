/*
 * Turns the frame's pointer state into presses, drags and releases on interface elements, and
 * answers what lies under a point. RunPhase reads the input and calls Press, Drag or Release.
 * Press finds the topmost graphic and remembers the button and the handler that own it; the rest
 * of the gesture goes to those two, wherever the pointer moves. Hit tests share the scratch lists
 * _hits, _batches, _order and _rank, which every query refills, so results must be taken out
 * before the next query runs.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace eng {

namespace {

[[nodiscard]] bool IsUsable(const Behaviour& behaviour) {
    return behaviour.isActiveAndEnabled() && !behaviour.IsDestroyRequested();
}

// The nearest usable behaviour of type T on the object or its parents.
template <typename T> [[nodiscard]] T* NearestLive(const Transform* from) {
    for (const Transform* t = from; t; t = t->parent()) {
        for (const auto& component : t->gameObject()->Components()) {
            // The cast goes through Behaviour first because IsUsable needs one; T may be an
            // interface such as IPointerHandler.
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour && IsUsable(*behaviour)) {
                if (auto* found = dynamic_cast<T*>(behaviour)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// Components after the transform, which always comes first and is neither a canvas nor a graphic.
[[nodiscard]] auto OwnComponents(const SceneObject& object) {
    return std::span(object.Components()).subspan(1);
}

[[nodiscard]] const Canvas* LiveCanvas(const SceneObject& object) {
    for (const auto& component : OwnComponents(object)) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
            // The first canvas on the object decides. If it is not usable the object counts as
            // having none, and its graphics stay in the batch around them.
            return IsUsable(*canvas) ? canvas : nullptr;
        }
    }
    return nullptr;
}

[[nodiscard]] bool IsHit(const Graphic& graphic) {
    return graphic.raycastTarget && IsUsable(graphic) &&
           CanvasGroup::EffectiveBlocksRaycasts(graphic.transform());
}

[[nodiscard]] Button* OwningButton(const Graphic* target) {
    return target ? NearestLive<Button>(target->transform()) : nullptr;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine), _input(engine.GetSystem<InputSystem>()) {}

EventSystem& EventSystem::current() {
    return Engine::Current().GetSystem<EventSystem>();
}

void EventSystem::SetEnabled(bool enabled) {
    if (!enabled) {
        // Once disabled, RunPhase returns early and no release would arrive, so a press in
        // progress is ended here.
        CancelPress();
    }
    _enabled = enabled;
}

void EventSystem::RunPhase(FramePhase /*phase*/) {
    if (!_enabled) {
        return;
    }
    const bool pressed = _input.PointerPressedThisFrame();
    const bool released = _input.PointerReleasedThisFrame();
    if (pressed && released && _input.PointerHeld()) {
        // Up then down within one frame: the old press ends before the new one begins.
        Release(_input.ReleasePosition());
        Press(_input.PressPosition());
        return;
    }
    if (pressed) {
        Press(_input.PressPosition());
    } else if (_input.PointerHeld()) {
        Drag(_input.PointerPosition());
    }
    // Not an else: a tap that goes down and up within one frame gets its press above and its
    // release here.
    if (released) {
        Release(_input.ReleasePosition());
    }
}

// ---------------------------------------------------------------------------------------------------
// Press, drag, release

void EventSystem::Press(Vector2 screenPoint) {
    CancelPress(); // a release the backend never delivered
    const Vector2 canvasPoint = Screen::ScreenToCanvas(screenPoint);
    _lastPointer = canvasPoint;
    const Graphic* target = TopmostAt(canvasPoint);
    if (!target) {
        return;
    }
    // Handler and button are looked up separately from the same graphic, so one press can reach
    // both, even when they sit on different objects.
    auto* handler = NearestLive<IPointerHandler>(target->transform());
    _pressedHandler = dynamic_cast<Behaviour*>(handler);
    if (Button* button = OwningButton(target)) {
        _pressedButton = button;
        button->OnPointerDown();
    }
    if (Behaviour* live = LiveHandler()) {
        dynamic_cast<IPointerHandler*>(live)->OnPointerDown(canvasPoint);
    }
}

void EventSystem::Drag(Vector2 screenPoint) {
    const Vector2 canvasPoint = Screen::ScreenToCanvas(screenPoint);
    // A held pointer that has not moved sends no drag. Press sets _lastPointer too, so holding
    // still after a press sends none either.
    if (canvasPoint == _lastPointer) {
        return;
    }
    _lastPointer = canvasPoint;
    if (Behaviour* live = LiveHandler()) {
        dynamic_cast<IPointerHandler*>(live)->OnDrag(canvasPoint);
    }
}

void EventSystem::Release(Vector2 screenPoint) {
    const Vector2 canvasPoint = Screen::ScreenToCanvas(screenPoint);
    _lastPointer = canvasPoint;
    Button* button = _pressedButton.Get();
    Behaviour* handler = _pressedHandler.Get();
    // Both are forgotten before any callback runs. A click listener that calls SetEnabled(false)
    // then finds no press to cancel, and nobody gets a second release.
    _pressedButton.Reset();
    _pressedHandler.Reset();
    if (button) {
        // Compares owning buttons rather than graphics, so pressing a button's image and releasing
        // on its label still counts as the same button.
        const bool overThis = OwningButton(TopmostAt(canvasPoint)) == button;
        // These are the conditions under which OnPointerUp goes on to click. The click is recorded
        // first, so it is already in place while the listeners run.
        if (overThis && button->IsPressed() && button->IsInteractable()) {
            _lastClick = {button->Handle(), _engine.time().frameCount};
        }
        button->OnPointerUp(overThis);
    }
    // The click's listeners may have switched the handler off.
    if (handler && IsUsable(*handler)) {
        dynamic_cast<IPointerHandler*>(handler)->OnPointerUp(canvasPoint);
    }
}

void EventSystem::CancelPress() {
    Button* button = _pressedButton.Get();
    // Must be read before the reset below, after which LiveHandler gives null.
    Behaviour* handler = LiveHandler();
    _pressedButton.Reset();
    _pressedHandler.Reset();
    if (button) {
        // False restores the button's look without a click.
        button->OnPointerUp(false);
    }
    if (handler) {
        // There is no release position for a cancelled press, so the last known pointer position
        // is sent.
        dynamic_cast<IPointerHandler*>(handler)->OnPointerUp(_lastPointer);
    }
}

Behaviour* EventSystem::LiveHandler() const {
    Behaviour* handler = _pressedHandler.Get();
    return handler && IsUsable(*handler) ? handler : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Raycasts

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    CollectHits(Screen::ScreenToCanvas(screenPoint));
    // IsAbove puts the topmost hit first, so the returned list runs from front to back.
    std::sort(_hits.begin(), _hits.end(), [this](const Hit& a, const Hit& b) { return IsAbove(a, b); });
    std::vector<Graphic*> targets;
    targets.reserve(_hits.size());
    for (const Hit& hit : _hits) {
        targets.push_back(hit.graphic);
    }
    return targets;
}

Graphic* EventSystem::TopmostTarget(Vector2 screenPoint) const {
    return TopmostAt(Screen::ScreenToCanvas(screenPoint));
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
    return OwningButton(TopmostTarget(screenPoint));
}

bool EventSystem::IsPointerOverInterface() const {
    return TopmostTarget(_input.PointerPosition()) != nullptr;
}

Graphic* EventSystem::TopmostAt(Vector2 canvasPoint) const {
    CollectHits(canvasPoint);
    // With IsAbove as the order, the minimum is the topmost hit, found in one pass without
    // sorting.
    const auto top = std::min_element(_hits.begin(), _hits.end(),
                                      [this](const Hit& a, const Hit& b) { return IsAbove(a, b); });
    return top == _hits.end() ? nullptr : top->graphic;
}

bool EventSystem::IsAbove(const Hit& a, const Hit& b) const {
    const int rankA = _rank[static_cast<std::size_t>(a.batch)];
    const int rankB = _rank[static_cast<std::size_t>(b.batch)];
    // The canvas rank decides first; within one batch the hit met later in the walk is above, so
    // children cover their parents and later siblings cover earlier ones.
    return rankA != rankB ? rankA > rankB : a.sequence > b.sequence;
}

void EventSystem::CollectHits(Vector2 canvasPoint) const {
    _batches.clear();
    _hits.clear();
    for (const Transform* root : _engine.Roots()) {
        CollectHits(root, -1, canvasPoint);
    }
    // Rank the canvases: ascending sorting order, ties in the order the walk met them.
    _order.resize(_batches.size());
    std::iota(_order.begin(), _order.end(), 0);
    std::sort(_order.begin(), _order.end(), [this](int a, int b) {
        const Batch& x = _batches[static_cast<std::size_t>(a)];
        const Batch& y = _batches[static_cast<std::size_t>(b)];
        return x.sortingOrder != y.sortingOrder ? x.sortingOrder < y.sortingOrder
                                                : x.hierarchyOrder < y.hierarchyOrder;
    });
    _rank.resize(_batches.size());
    for (std::size_t position = 0; position < _order.size(); ++position) {
        // Inverts _order, from position to batch into batch to position. Sorting orders 10, 0, 5
        // give _order 1, 2, 0 and _rank 2, 0, 1, so batch 0 is on top.
        _rank[static_cast<std::size_t>(_order[position])] = static_cast<int>(position);
    }
}

// Walks the tree depth first, parents before children. The batch is passed by value, so one
// started here reaches this subtree only and siblings keep the outer one. It is -1 until a canvas
// is met, and objects outside any canvas take no hits.
void EventSystem::CollectHits(const Transform* node, int batch, Vector2 canvasPoint) const {
    const SceneObject& object = *node->gameObject();
    if (!object.activeInHierarchy() || object.IsDestroyRequested()) {
        // Leaves out the whole subtree, not just this object.
        return;
    }
    // A canvas at the top, or one that overrides sorting, starts its own drawing batch.
    if (const Canvas* canvas = LiveCanvas(object); canvas && (batch < 0 || canvas->overrideSorting)) {
        batch = static_cast<int>(_batches.size());
        _batches.push_back({canvas->sortingOrder, batch});
    }
    // Containment is tested once per object, and the graphics are looked for only where it holds.
    if (batch >= 0 && node->HasRect() && node->ContainsWorldPoint(canvasPoint)) {
        for (const auto& component : OwnComponents(object)) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && IsHit(*graphic)) {
                // The hit's index in the list serves as its sequence number, which IsAbove uses
                // within a batch.
                _hits.push_back({graphic, batch, static_cast<int>(_hits.size())});
            }
        }
    }
    // Children are visited even when the point is outside this object, since they may extend past
    // its rectangle.
    for (const Transform* child : node->Children()) {
        CollectHits(child, batch, canvasPoint);
    }
}

} // namespace eng
