#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace eng {

/// Base of the drawn interface elements (images, texts): a tint colour and whether the element
/// catches pointer presses. Drawn in its object's interface rectangle.
class Graphic : public Behaviour {
public:
    [[nodiscard]] Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Sets only the alpha of the colour.
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Whether a pointer press over this element stops at it (and goes to the button it belongs to).
    bool raycastTarget = true;

private:
    Color _color = Color::White();
};

} // namespace eng
