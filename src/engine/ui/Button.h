#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <vector>

namespace eng {

/// A clickable interface element. A click is a press and a release on the same button (the event system
/// sends them); listeners run in the order they were added.
class Button : public Behaviour {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return _listeners.size(); }

    /// Own switch; see IsInteractable for the effective state.
    bool interactable = true;
    /// Interactable, live, and every canvas group above it interactable.
    [[nodiscard]] bool IsInteractable() const;

    /// The graphic tinted while pressed (usually the button's image).
    Ref<Graphic> targetGraphic;
    /// Tint multiplied into the target graphic while pressed, and scale of the button while pressed.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    float pressedScale = 0.95f;

    /// Press and release as the event system sends them.
    void OnPointerDown();
    void OnPointerUp(bool releasedOverThis);
    /// Runs the listeners as a click would (for an interactable button only).
    void Click();
    [[nodiscard]] bool IsPressed() const { return _pressed; }

protected:
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);

    std::vector<Listener> _listeners;
    bool _pressed = false;
    Color _normalColor;
    float _normalScale = 1.0f;
};

} // namespace eng
