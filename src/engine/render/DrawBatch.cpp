/*
 * Merges consecutive triangles of one texture into a single renderer call: Reserve flushes when
 * the texture changes, and End sends what is left.
 */
#include "engine/render/DrawBatch.h"

namespace eng {

void DrawBatch::Begin(Renderer& renderer) {
    _renderer = &renderer;
    _texture.reset();
    _vertices.clear();
    _indices.clear();
    _drawCalls = 0;
    _triangles = 0;
}

RenderVertex* DrawBatch::Reserve(const TexturePtr& texture, int vertexCount) {
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
    // AddIndex adds this base to each relative index. The resize may move the storage, so a
    // pointer from an earlier Reserve must not be kept.
    _base = static_cast<int>(_vertices.size());
    _vertices.resize(_vertices.size() + static_cast<std::size_t>(vertexCount));
    return _vertices.data() + _base;
}

void DrawBatch::End() {
    Flush();
    _texture.reset();
    _renderer = nullptr;
}

void DrawBatch::Flush() {
    if (_renderer && !_indices.empty()) {
        _renderer->DrawTriangles(_texture, _vertices, _indices);
        ++_drawCalls;
        _triangles += static_cast<std::int64_t>(_indices.size() / 3);
    }
    _vertices.clear();
    _indices.clear();
}

} // namespace eng
