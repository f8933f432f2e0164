/*
 * Computes a box collider's world rectangle from its offset, size and scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace eng {

Rect BoxCollider2D::WorldBounds() const {
    const Vector2 centre = transform()->TransformPoint(offset);
    const Vector3 scale = transform()->lossyScale();
    // A mirrored object has negative scale; size 2 at scale -3 still gives width 6.
    const float width = std::abs(size.x * scale.x);
    const float height = std::abs(size.y * scale.y);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

} // namespace eng
