/*
 * Ages a trail's points, drops the expired ones and lays new ones as the object moves; colour and
 * width share one age fraction.
 */
#include "engine/animation/TrailRenderer.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace eng {

// Runs from 0 to 1 over a point's life: with time 0.5, age 0.25 gives 0.5. A time of zero counts
// as fully aged, which avoids the division.
float TrailRenderer::AgeShare(float age) const {
    return time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
}

Color TrailRenderer::ColorAt(float age) const {
    return Color::Lerp(startColor, endColor, AgeShare(age));
}

float TrailRenderer::WidthAt(float age) const {
    return startWidth + (endWidth - startWidth) * AgeShare(age);
}

void TrailRenderer::Advance(float deltaTime) {
    for (TrailPoint& point : _points) {
        point.age += deltaTime;
    }
    // Points are laid in order, so the expired ones are a prefix.
    const auto firstAlive = std::find_if(_points.begin(), _points.end(),
                                         [this](const TrailPoint& point) { return point.age < time; });
    _points.erase(_points.begin(), firstAlive);
    if (!emitting) {
        return;
    }
    const Vector3 here = transform()->position();
    // An empty trail takes a point at once, which also keeps back() off an empty vector.
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= minVertexDistance) {
        _points.push_back({here, 0.0f});
    }
}

} // namespace eng
