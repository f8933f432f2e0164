#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

/// An axis-aligned box collider: `size` in the object's local units, centred at `offset`, scaled by the
/// object's lossy scale.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    [[nodiscard]] Rect WorldBounds() const override;
};

} // namespace eng
