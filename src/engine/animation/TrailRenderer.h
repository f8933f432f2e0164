#pragma once

#include "engine/animation/AnimationBehaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace eng {

/// One point a trail left behind: a world position and seconds since it was laid.
struct TrailPoint {
    Vector3 position;
    float age = 0.0f;
};

/// The data of a trail behind a moving object: while emitting, a point is laid whenever the object has
/// moved `minVertexDistance` from the last one; each point lives `time` seconds. A renderer draws the
/// points oldest first and, while emitting, joins the newest to the object's current position; colour
/// and width go from start (new) to end (old) by age. The trail is cleared when the component stops
/// being live.
class TrailRenderer final : public AnimationBehaviour {
public:
    /// An emitting trail without points.
    TrailRenderer() : AnimationBehaviour(AnimationGroup::Trails) {}

    /// Colour at the newest point and at the oldest.
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Design units across.
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    /// Seconds a point lives.
    float time = 0.5f;
    /// Design units the object must move before a new point is laid.
    float minVertexDistance = 1.0f;
    /// Whether new points are laid (old ones age out either way).
    bool emitting = true;
    /// Drawing order among world objects, as for sprite renderers.
    int sortingOrder = 0;

    /// Removes every point.
    void Clear() { _points.clear(); }
    /// The points, oldest first.
    [[nodiscard]] const std::vector<TrailPoint>& points() const { return _points; }
    /// Colour and width of the trail at a point of that age.
    [[nodiscard]] Color ColorAt(float age) const;
    [[nodiscard]] float WidthAt(float age) const;

protected:
    void Advance(float deltaTime) override;
    void OnStopAnimating() override { Clear(); }

private:
    [[nodiscard]] float AgeShare(float age) const;

    std::vector<TrailPoint> _points;
};

} // namespace eng
