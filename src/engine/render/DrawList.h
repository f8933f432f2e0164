#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace eng {

/// One frame's drawing, recorded in order: clears of the whole surface and runs of triangles that share
/// a texture. Recording first and sending afterwards lets the render system tell a frame that draws
/// exactly what the screen already shows, and skip the renderer for it. Kept between frames, so that
/// recording allocates nothing once its storage has grown.
class DrawList {
public:
    /// Forgets what was recorded (keeping the storage).
    void Begin();
    /// A fill of the whole surface.
    void Clear(Color color);
    /// Room for `vertexCount` vertices of the texture (null = plain vertex colours); the caller fills them,
    /// then adds its indices (relative to the first of them) with `AddIndex`.
    [[nodiscard]] RenderVertex* Reserve(const TexturePtr& texture, int vertexCount);
    void AddIndex(int relative) { _indices.push_back(_base + relative); }
    /// Closes the recording (after the last `Reserve` and `AddIndex`).
    void End();

    /// Whether two closed recordings draw the same: the same clears and runs, each texture the same
    /// object at the same version and filter, and the same vertices and indices, bit for bit.
    [[nodiscard]] bool DrawsTheSameAs(const DrawList& other) const;
    /// Sends the recording to the renderer, in order.
    void Submit(Renderer& renderer) const;

    /// Renderer calls and triangles the recording makes.
    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] std::int64_t Triangles() const { return static_cast<std::int64_t>(_indices.size() / 3); }

private:
    struct Command {
        bool clear = false;
        Color clearColor;
        TexturePtr texture;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Point;
        int firstVertex = 0;
        int vertexCount = 0; // set by End
        int firstIndex = 0;
        int indexCount = 0; // set by End

        [[nodiscard]] bool operator==(const Command& other) const;
    };

    std::vector<Command> _commands;
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices; // relative to their run's first vertex
    int _base = 0;
    bool _open = false; // the last command is a run that may still grow
    int _drawCalls = 0;
};

} // namespace eng
