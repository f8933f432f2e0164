#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace eng {

/// Base of the 2-D shapes that take part in trigger contacts. While live (enabled, object active) it is
/// known to Physics2D; a pair of live colliders on different objects, at least one a trigger, reports
/// OnTriggerEnter2D to the behaviours of both objects when their shapes begin to overlap.
class Collider2D : public Behaviour {
public:
    /// Centre of the shape relative to its object, in the object's local units.
    Vector2 offset;
    /// A trigger reports contacts; a pair of two solid colliders reports nothing.
    bool isTrigger = false;

    /// The shape's axis-aligned box in world units (rotation moves the offset but does not turn the box).
    [[nodiscard]] virtual Rect WorldBounds() const = 0;
    /// Whether a world point lies inside the shape (edges included).
    [[nodiscard]] bool OverlapPoint(Vector2 worldPoint) const { return WorldBounds().Contains(worldPoint); }

protected:
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace eng
