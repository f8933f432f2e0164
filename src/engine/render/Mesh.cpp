#include "engine/render/Mesh.h"

namespace eng {

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

void Mesh::AddQuad(Rect position, Rect uv) {
    if (position.width <= 0.0f || position.height <= 0.0f) {
        return;
    }
    const int first = static_cast<int>(_vertices.size());
    const float x1 = position.x + position.width;
    const float y1 = position.y + position.height;
    const float u1 = uv.x + uv.width;
    const float v1 = uv.y + uv.height;
    _vertices.push_back({{position.x, position.y}, {uv.x, uv.y}});
    _vertices.push_back({{x1, position.y}, {u1, uv.y}});
    _vertices.push_back({{x1, y1}, {u1, v1}});
    _vertices.push_back({{position.x, y1}, {uv.x, v1}});
    // Split along the diagonal from the lower-right to the upper-left corner: once y is flipped for the
    // surface that is the top-left to bottom-right diagonal, the only split SDL's software renderer
    // draws as an exact rectangle copy (the other one loses the last texel column).
    for (int index : {0, 1, 3, 1, 2, 3}) {
        _indices.push_back(first + index);
    }
}

void Mesh::AddFan(std::span<const MeshVertex> corners) {
    if (corners.size() < 3) {
        return;
    }
    const int first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        _indices.push_back(first);
        _indices.push_back(first + i);
        _indices.push_back(first + i + 1);
    }
}

} // namespace eng
