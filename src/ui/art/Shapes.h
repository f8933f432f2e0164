#pragma once

#include "engine/core/Vector2.h"

#include <vector>

namespace art {

/// Outlines of the shapes the icons are built from, as polygons in painter units.
class Shapes {
public:
    /// A star of `points` tips between the outer and inner radius; the first tip at `rotation` degrees.
    [[nodiscard]] static std::vector<eng::Vector2> Star(eng::Vector2 centre, float outer, float inner,
                                                        int points, float rotation = 90.0f);
    /// A regular polygon with its first corner at `rotation` degrees.
    [[nodiscard]] static std::vector<eng::Vector2> Regular(eng::Vector2 centre, float radius, int corners,
                                                           float rotation = 90.0f);
    /// A plump heart of the given width, centred on its bounding box; fewer steps give a cut-gem outline.
    [[nodiscard]] static std::vector<eng::Vector2> Heart(eng::Vector2 centre, float width, int steps = 72);
    /// A pointed leaf (lens) of the given length and width, its long axis at `angle` degrees.
    [[nodiscard]] static std::vector<eng::Vector2> Leaf(eng::Vector2 centre, float length, float width,
                                                        float angle);
    /// What is left of the first circle after the second is cut away; empty when they do not cross.
    [[nodiscard]] static std::vector<eng::Vector2> Crescent(eng::Vector2 c1, float r1, eng::Vector2 c2,
                                                            float r2);
    /// A circle whose radius waves `waves` times round by ± `amplitude`.
    [[nodiscard]] static std::vector<eng::Vector2> Wavy(eng::Vector2 centre, float radius, float amplitude,
                                                        int waves);
    /// Points along an ellipse from `from` to `to` degrees, the ellipse turned by `rotation` degrees.
    [[nodiscard]] static std::vector<eng::Vector2> EllipseArc(eng::Vector2 centre, eng::Vector2 radii,
                                                              float from, float to, float rotation = 0.0f,
                                                              int steps = 24);
    /// The polygon turned about a point by degrees (counter-clockwise).
    [[nodiscard]] static std::vector<eng::Vector2> Rotated(std::vector<eng::Vector2> points,
                                                           eng::Vector2 pivot, float degrees);
    /// The point on a circle at an angle in degrees.
    [[nodiscard]] static eng::Vector2 OnCircle(eng::Vector2 centre, float radius, float degrees);
};

} // namespace art
