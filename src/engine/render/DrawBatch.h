#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace eng {

/// Gathers consecutive triangles that share a texture and hands them to the renderer in one call.
/// Drawing order is kept: a new texture first sends what was gathered.
class DrawBatch {
public:
    /// Starts gathering for a renderer (and forgets the last frame's counts).
    void Begin(Renderer& renderer);
    /// Room for `vertexCount` vertices of the texture; the caller fills them, then adds its indices
    /// (relative to the first of them) with `AddIndex`.
    [[nodiscard]] RenderVertex* Reserve(const TexturePtr& texture, int vertexCount);
    void AddIndex(int relative) { _indices.push_back(_base + relative); }
    /// Sends what was gathered (before drawing on the renderer directly, as a clear does).
    void Flush();
    /// Sends what is left and lets go of the renderer and texture.
    void End();

    /// Renderer calls and triangles sent since `Begin`.
    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] std::int64_t Triangles() const { return _triangles; }

private:
    Renderer* _renderer = nullptr;
    TexturePtr _texture;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    int _base = 0;
    int _drawCalls = 0;
    std::int64_t _triangles = 0;
};

} // namespace eng
