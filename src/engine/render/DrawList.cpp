/*
 * Records a frame as commands over one shared vertex array and one shared index array, then
 * replays them in order. While recording, a command knows only where its part of the arrays
 * starts. End derives the lengths from the starts of the commands that follow, so it must run
 * before DrawsTheSameAs or Submit.
 */
#include "engine/render/DrawList.h"

#include <cstring>
#include <span>

namespace eng {

namespace {
// Vertices compare as bytes: they must have no padding.
static_assert(sizeof(RenderVertex) == 4 * sizeof(float) + sizeof(Color32));

// The empty test keeps memcmp away from the null pointer that data() may return for an empty
// vector.
template <typename T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
} // namespace

void DrawList::Begin() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _base = 0;
    _open = false;
    _drawCalls = 0;
}

void DrawList::Clear(Color color) {
    Command command;
    command.clear = true;
    command.clearColor = color;
    // A clear owns no vertices or indices, but End measures the run before it up to these starts.
    command.firstVertex = static_cast<int>(_vertices.size());
    command.firstIndex = static_cast<int>(_indices.size());
    _commands.push_back(std::move(command));
    // Without this, a Reserve with a null texture would match the clear command's own null
    // texture, and its triangles would join a command that Submit only clears for.
    _open = false;
}

RenderVertex* DrawList::Reserve(const TexturePtr& texture, int vertexCount) {
    if (!_open || _commands.back().texture != texture) {
        Command command;
        command.texture = texture;
        command.version = texture ? texture->Version() : 0;
        command.filter = texture ? texture->filterMode : FilterMode::Point;
        command.firstVertex = static_cast<int>(_vertices.size());
        command.firstIndex = static_cast<int>(_indices.size());
        _commands.push_back(std::move(command));
        _open = true;
    }
    // Counted from the run's start, because Submit passes a subspan that begins there. If a run
    // starts at vertex 8 and already holds 4 vertices, the base is 4 and AddIndex(2) stores 6.
    _base = static_cast<int>(_vertices.size()) - _commands.back().firstVertex;
    _vertices.resize(_vertices.size() + static_cast<std::size_t>(vertexCount));
    return _vertices.data() + _vertices.size() - vertexCount;
}

void DrawList::End() {
    _drawCalls = 0;
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        Command& command = _commands[i];
        const bool last = i + 1 == _commands.size();
        // With runs starting at vertices 0 and 8 and 20 vertices in all, the counts become 8 and
        // 12.
        command.vertexCount =
            (last ? static_cast<int>(_vertices.size()) : _commands[i + 1].firstVertex) - command.firstVertex;
        command.indexCount =
            (last ? static_cast<int>(_indices.size()) : _commands[i + 1].firstIndex) - command.firstIndex;
        _drawCalls += !command.clear && command.indexCount > 0 ? 1 : 0;
    }
    _open = false;
}

bool DrawList::Command::operator==(const Command& other) const {
    return clear == other.clear && clearColor == other.clearColor && texture == other.texture &&
           version == other.version && filter == other.filter && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount;
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
    return _commands == other._commands && SameBytes(_vertices, other._vertices) &&
           SameBytes(_indices, other._indices);
}

void DrawList::Submit(Renderer& renderer) const {
    for (const Command& command : _commands) {
        if (command.clear) {
            renderer.Clear(command.clearColor);
        } else if (command.indexCount > 0) {
            renderer.DrawTriangles(
                command.texture,
                std::span(_vertices).subspan(static_cast<std::size_t>(command.firstVertex),
                                             static_cast<std::size_t>(command.vertexCount)),
                std::span(_indices).subspan(static_cast<std::size_t>(command.firstIndex),
                                            static_cast<std::size_t>(command.indexCount)));
        }
    }
}

} // namespace eng
