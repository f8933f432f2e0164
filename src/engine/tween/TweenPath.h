#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

/// How a path joins its points: straight segments, or a Catmull-Rom curve through every point.
enum class PathType : std::uint8_t { Linear, CatmullRom };

/// How a path tween treats its object: side-scroller 2-D moves it in x-y only, keeping its z and its
/// orientation (the one mode of this 2-D engine; named so that calls say what they mean).
enum class PathMode : std::uint8_t { Sidescroller2D };

/// A 2-D path through control points, measured by arc length so that a share of the way maps to a share
/// of the length and a linear tween along it moves at an even speed. Each segment is measured at
/// `resolution` points. Rebuilding keeps its buffers, so a reused path allocates nothing.
class TweenPath {
public:
    /// Makes the path from `start` through the waypoints in order. A point equal to the one before it is
    /// dropped (so a waypoint list that begins at the start works the same). Resolution is at least 1.
    void Build(Vector2 start, std::span<const Vector2> waypoints, PathType type, int resolution);
    /// Forgets the points (keeps the buffers).
    void Clear();

    /// The point at a share of the length (clamped to 0..1).
    [[nodiscard]] Vector2 PointAt(float progress) const;
    /// The share of the length at which the path passes a control point.
    [[nodiscard]] float ProgressAtPoint(int index) const;
    /// Length in design units (sum of the measured chords).
    [[nodiscard]] float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    /// Control points kept after dropping repeats, the start included.
    [[nodiscard]] int PointCount() const { return static_cast<int>(_points.size()); }

private:
    [[nodiscard]] int SegmentCount() const { return _points.empty() ? 0 : PointCount() - 1; }
    [[nodiscard]] Vector2 Evaluate(int segment, float u) const;
    [[nodiscard]] Vector2 ControlPoint(int index) const;

    std::vector<Vector2> _points;
    std::vector<float> _lengths; // arc length at each measured point, `resolution` per segment
    PathType _type = PathType::CatmullRom;
    int _resolution = 1;
};

} // namespace eng
