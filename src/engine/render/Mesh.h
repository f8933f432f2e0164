#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <array>
#include <span>
#include <vector>

namespace eng {

/// A corner of geometry before it is placed: local position in design units and texture coordinate
/// (0..1 over the texture, v up from its bottom row).
struct MeshVertex {
    Vector2 position;
    Vector2 uv;
};

/// Triangles in an object's local space. Kept between frames so that building one allocates nothing.
class Mesh {
public:
    /// The corners of a rectangle with its uv rectangle: lower left, lower right, upper right, upper left.
    [[nodiscard]] static std::array<MeshVertex, 4> QuadCorners(Rect position, Rect uv);
    /// The two triangles of a quad over `QuadCorners`, split along the lower-right to upper-left diagonal:
    /// once y is flipped for the surface that is the top-left to bottom-right diagonal, the only split SDL's
    /// software renderer draws as an exact rectangle copy (the other one loses the last texel column).
    static constexpr std::array<int, 6> kQuadIndices{0, 1, 3, 1, 2, 3};

    [[nodiscard]] const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<int>& Indices() const { return _indices; }
    [[nodiscard]] bool IsEmpty() const { return _indices.empty(); }

    void Clear();
    /// An axis-aligned rectangle showing the uv rectangle; empty rectangles are skipped.
    void AddQuad(Rect position, Rect uv);
    /// Triangles fanned around the first corner; the rest go round it in order (a polygon seen whole
    /// from the first corner).
    void AddFan(std::span<const MeshVertex> corners);

private:
    std::vector<MeshVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace eng
