/*
 * Turns pointer presses and releases into clicks and shows the pressed look. OnPointerDown changes
 * only the look; OnPointerUp clicks if a press was showing and the release was over this button,
 * and OnDisable ends a press without a click. ShowPressed saves the normal scale and colour going
 * in and puts them back coming out.
 */
#include "engine/ui/Button.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(transform());
}

void Button::OnPointerDown() {
    if (!IsInteractable()) {
        return;
    }
    ShowPressed(true);
}

void Button::OnPointerUp(bool releasedOverThis) {
    const bool wasPressed = _pressed;
    ShowPressed(false);
    if (wasPressed && releasedOverThis) {
        Click();
    }
}

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    // A listener may add or clear listeners; run the ones present at the click.
    const std::vector<Listener> listeners = _listeners;
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

void Button::OnDisable() {
    ShowPressed(false);
}

void Button::ShowPressed(bool pressed) {
    // A repeated press must stop here, or the shrunken scale would be saved as the normal one.
    if (_pressed == pressed) {
        return;
    }
    _pressed = pressed;
    Vector3 scale = transform()->localScale();
    if (pressed) {
        _normalScale = scale.x;
        transform()->SetLocalScale({scale.x * pressedScale, scale.y * pressedScale, scale.z});
        if (Graphic* graphic = targetGraphic.Get()) {
            _normalColor = graphic->color();
            graphic->SetColor(_normalColor * pressedTint);
        }
    } else {
        // With x 2 pressed to 1.9, the factor 2 / 1.9 restores both axes; a zero x cannot be
        // divided by.
        const float factor = scale.x == 0.0f ? 1.0f : _normalScale / scale.x;
        transform()->SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
        if (Graphic* graphic = targetGraphic.Get()) {
            graphic->SetColor(_normalColor);
        }
    }
}

} // namespace eng
