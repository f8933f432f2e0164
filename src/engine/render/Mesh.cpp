/*
 * Appends quads and fans to one vertex array and one index array, so a mesh can hold several
 * shapes, with indices counted from the mesh's first vertex.
 */
#include "engine/render/Mesh.h"

namespace eng {

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

std::array<MeshVertex, 4> Mesh::QuadCorners(Rect position, Rect uv) {
    const float x1 = position.x + position.width;
    const float y1 = position.y + position.height;
    const float u1 = uv.x + uv.width;
    const float v1 = uv.y + uv.height;
    return {{{{position.x, position.y}, {uv.x, uv.y}},
             {{x1, position.y}, {u1, uv.y}},
             {{x1, y1}, {u1, v1}},
             {{position.x, y1}, {uv.x, v1}}}};
}

void Mesh::AddQuad(Rect position, Rect uv) {
    // Negative sizes are dropped too. Only the position is tested, so an empty uv rectangle still
    // adds its triangles.
    if (position.width <= 0.0f || position.height <= 0.0f) {
        return;
    }
    const int first = static_cast<int>(_vertices.size());
    const std::array<MeshVertex, 4> corners = QuadCorners(position, uv);
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    for (int index : kQuadIndices) {
        _indices.push_back(first + index);
    }
}

void Mesh::AddFan(std::span<const MeshVertex> corners) {
    if (corners.size() < 3) {
        return;
    }
    const int first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    // Five corners give three triangles, (0, 1, 2), (0, 2, 3) and (0, 3, 4), each offset by the
    // first vertex.
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        _indices.push_back(first);
        _indices.push_back(first + i);
        _indices.push_back(first + i + 1);
    }
}

} // namespace eng
