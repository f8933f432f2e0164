/*
 * Turns a start point and waypoints into a curve that can be sampled at an even speed. Build walks
 * the segments in short chords and stores the running length after each one; PointAt searches that
 * table for a distance, then passes the segment and the local parameter it finds to Evaluate.
 * Until Build has run there are no points, and PointAt returns a default vector.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace eng {

namespace {
bool SamePoint(Vector2 a, Vector2 b) {
    return (a - b).Length() < 1e-4f;
}
} // namespace

void TweenPath::Build(Vector2 start, std::span<const Vector2> waypoints, PathType type, int resolution) {
    _type = type;
    _resolution = std::max(1, resolution);
    _points.clear();
    _points.push_back(start);
    for (Vector2 point : waypoints) {
        if (!SamePoint(point, _points.back())) {
            _points.push_back(point);
        }
    }
    // Slot 0 stays 0, and step s of segment k goes to slot k * resolution + s. Three points at
    // resolution 10 give 21 slots, with step 3 of segment 1 in slot 13.
    _lengths.assign(static_cast<std::size_t>(SegmentCount() * _resolution + 1), 0.0f);
    Vector2 previous = start;
    float length = 0.0f;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        for (int step = 1; step <= _resolution; ++step) {
            const Vector2 point =
                Evaluate(segment, static_cast<float>(step) / static_cast<float>(_resolution));
            length += (point - previous).Length();
            _lengths[static_cast<std::size_t>(segment * _resolution + step)] = length;
            previous = point;
        }
    }
}

void TweenPath::Clear() {
    _points.clear();
    _lengths.clear();
}

Vector2 TweenPath::PointAt(float progress) const {
    if (_points.empty()) {
        return {};
    }
    const float total = Length();
    if (total <= 0.0f) {
        return _points.back();
    }
    const float distance = std::clamp(progress, 0.0f, 1.0f) * total;
    // The measured point at or before the distance, then the share of the way to the next one.
    const auto next = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    if (next == _lengths.end()) {
        return _points.back();
    }
    // With resolution 1 and lengths 0, 2, 6, progress 0.5 is distance 3: `at` is 1, the chord 4
    // and the share 0.25, so segment 1 is evaluated at u = 0.25. Slot 0 holds 0 and the distance
    // is not negative, so `at` is at least 0.
    const auto at = static_cast<int>(next - _lengths.begin()) - 1;
    const float chord = *next - _lengths[static_cast<std::size_t>(at)];
    const float share = chord > 0.0f ? (distance - _lengths[static_cast<std::size_t>(at)]) / chord : 0.0f;
    const int segment = at / _resolution;
    const float u = (static_cast<float>(at % _resolution) + share) / static_cast<float>(_resolution);
    return Evaluate(segment, u);
}

float TweenPath::ProgressAtPoint(int index) const {
    const float total = Length();
    if (index <= 0 || total <= 0.0f) {
        return 0.0f;
    }
    if (index >= SegmentCount()) {
        return 1.0f;
    }
    return _lengths[static_cast<std::size_t>(index * _resolution)] / total;
}

Vector2 TweenPath::ControlPoint(int index) const {
    // Past either end the curve continues the end segment straight, so the ends have no extra bend.
    if (index < 0) {
        // Needs two points; Evaluate is reached only when a segment exists, which guarantees them.
        return _points[0] * 2.0f - _points[1];
    }
    const int last = PointCount() - 1;
    if (index > last) {
        return _points[static_cast<std::size_t>(last)] * 2.0f - _points[static_cast<std::size_t>(last - 1)];
    }
    return _points[static_cast<std::size_t>(index)];
}

Vector2 TweenPath::Evaluate(int segment, float u) const {
    const Vector2 p1 = ControlPoint(segment);
    const Vector2 p2 = ControlPoint(segment + 1);
    if (_type == PathType::Linear) {
        return Vector2::Lerp(p1, p2, u);
    }
    const Vector2 p0 = ControlPoint(segment - 1);
    const Vector2 p3 = ControlPoint(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet at their shared point.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

} // namespace eng
