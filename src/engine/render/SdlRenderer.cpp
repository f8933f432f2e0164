/*
 * Draws triangles, clears, presents and reads back pixels through SDL's render API. DrawTriangles
 * looks up the texture's copy in the device's cache and hands the geometry to SDL in one call. On
 * SDL's software renderer it walks the triangles instead, draws the rectangles SDL would stretch
 * from kept copies, and sends the runs between them in their original order. Drawing also sets a
 * flag that ReleaseUnusedTextures reads, so a frame without drawing does not make the kept copies
 * look unused.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDevice.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

namespace {
constexpr const char* kSdlRendererModule = "eng.Render";
// The vertex colour is handed to SDL in place, as its four bytes.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
// SDL reads a texture coordinate as two floats starting at u, so v has to follow u directly.
static_assert(offsetof(RenderVertex, v) == offsetof(RenderVertex, u) + sizeof(float));

// Where SDL's software renderer copies a rectangle given in floats: each number truncated.
SDL_Rect Truncated(const SDL_FRect& rect) {
    // The cast rounds towards zero: 10.9 gives 10 and -0.5 gives 0. Size and position are cut
    // separately, so the right edge can differ from the truncated sum.
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
            static_cast<int>(rect.h)};
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which leaves drawing on the plain path.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
} // namespace

/// Two consecutive triangles that SDL's software renderer draws as one rectangle copy: together they
/// have the four corners of an axis-aligned rectangle of some size, share its top-left to bottom-right
/// diagonal, and all four corners have one colour.
struct SdlRenderer::Rectangle {
    // Both are indices into the vertices. They stay -1 only during the search: a result is
    // returned once all four corners are found, and by then both are set.
    int topLeft = -1;
    int bottomRight = -1;

    [[nodiscard]] static std::optional<Rectangle>
    Find(std::span<const int> first, std::span<const int> second, std::span<const RenderVertex> vertices);
};

// Gathers the distinct corners, measures their bounds, then checks that each corner sits on its
// own corner of those bounds. Any mismatch gives nullopt, and the caller leaves the two triangles
// to SDL.
std::optional<SdlRenderer::Rectangle> SdlRenderer::Rectangle::Find(std::span<const int> first,
                                                                   std::span<const int> second,
                                                                   std::span<const RenderVertex> vertices) {
    // Takes the first triangle's three indices, then the one index only the second has. For
    // {0,1,2} and {0,2,3} that is 0,1,2,3 with shared at 2. Comparison is by index, so equal
    // vertices stored twice do not count as shared.
    std::array<int, 4> corners{};
    std::size_t count = 0;
    int shared = 0;
    for (const int index : first) {
        corners[count++] = index;
        shared += std::find(second.begin(), second.end(), index) != second.end() ? 1 : 0;
    }
    for (const int index : second) {
        if (std::find(first.begin(), first.end(), index) == first.end()) {
            // A second new index would be a fifth corner and run past the array, as with {0,1,2}
            // and {2,3,4}, where 3 fills the last place and 4 ends the search.
            if (count == corners.size()) {
                return std::nullopt;
            }
            corners[count++] = index;
        }
    }
    if (count != corners.size() || shared != 2) {
        return std::nullopt;
    }
    const RenderVertex& some = vertices[static_cast<std::size_t>(corners[0])];
    float left = some.x, right = some.x, top = some.y, bottom = some.y;
    for (const int index : corners) {
        const RenderVertex& corner = vertices[static_cast<std::size_t>(index)];
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
        if (!(corner.color == some.color)) {
            return std::nullopt;
        }
    }
    // Zero width or height is refused. It would also make left equal right, or top equal bottom,
    // and the corner test below could not tell the sides apart.
    if (!(left < right && top < bottom)) {
        return std::nullopt;
    }
    // Each corner on a different corner of the rectangle, the shared two on the falling diagonal.
    Rectangle rectangle;
    unsigned seen = 0;
    for (const int index : corners) {
        const RenderVertex& corner = vertices[static_cast<std::size_t>(index)];
        const bool onLeft = corner.x == left;
        const bool onTop = corner.y == top;
        if ((!onLeft && corner.x != right) || (!onTop && corner.y != bottom)) {
            return std::nullopt;
        }
        // Numbers the corners 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right, each
        // setting one bit of seen.
        const unsigned which = (onLeft ? 0u : 1u) | (onTop ? 0u : 2u);
        seen |= 1u << which;
        const bool isShared = std::find(second.begin(), second.end(), index) != second.end() &&
                              std::find(first.begin(), first.end(), index) != first.end();
        // onLeft equals onTop just for the top-left and bottom-right corners. Those two must be
        // the shared ones and the other two must not, so a rectangle split along its other
        // diagonal is refused.
        if (isShared != (onLeft == onTop)) {
            return std::nullopt;
        }
        if (onLeft && onTop) {
            rectangle.topLeft = index;
        } else if (!onLeft && !onTop) {
            rectangle.bottomRight = index;
        }
    }
    // Two vertices on the same corner leave a bit unset, for example 0x7 when nothing lies at the
    // bottom right.
    if (seen != 0xFu) {
        return std::nullopt;
    }
    return rectangle;
}

// The device must already hold its renderer, since both caches are built on it. The stretched
// copies exist only for a software renderer; DrawTriangles and the methods at the end test that
// pointer to choose their way.
SdlRenderer::SdlRenderer(std::unique_ptr<SdlDevice> device) : _device(std::move(device)) {
    _device->textures = std::make_unique<GpuTextureCache>(_device->renderer.get());
    if (IsSoftware(_device->renderer.get())) {
        _device->stretched = std::make_unique<StretchedCopies>(_device->renderer.get());
    }
    // Triangles without a texture have no texture blend mode to follow and take the renderer's, so
    // this is what makes them blend by alpha.
    SDL_SetRenderDrawBlendMode(_device->renderer.get(), SDL_BLENDMODE_BLEND);
}

// Defined here because the header only declares SdlDevice, and unique_ptr needs the complete type
// to delete it.
SdlRenderer::~SdlRenderer() = default;

PixelSize SdlRenderer::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(_device->renderer.get(), &size.width, &size.height);
    return size;
}

void SdlRenderer::Clear(Color color) {
    const Color32 c = Color32::From(color);
    SDL_SetRenderDrawColor(_device->renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(_device->renderer.get());
}

void SdlRenderer::DrawTriangles(const TexturePtr& texture, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // Set before the texture lookup, so a draw that is dropped for want of a copy still counts as
    // drawing.
    _drawnSinceRelease = true;
    SDL_Texture* copy = nullptr;
    if (texture) {
        copy = _device->textures->Get(texture);
        // Without a copy the triangles are dropped. Passing null on would draw them as plain
        // coloured shapes.
        if (!copy) {
            return;
        }
    }
    if (copy && _device->stretched) {
        DrawStretchingAhead(texture, copy, vertices, indices);
    } else {
        SendGeometry(copy, vertices, indices);
    }
}

void SdlRenderer::SendGeometry(SDL_Texture* copy, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    constexpr int stride = sizeof(RenderVertex);
    const RenderVertex* first = vertices.data();
    // Position, colour and texture coordinates lie in one interleaved array, so the three pointers
    // share one stride and start at the first vertex's own fields. The last argument tells SDL
    // that the indices are ints.
    if (SDL_RenderGeometryRaw(_device->renderer.get(), copy, &first->x, stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), stride, &first->u, stride,
                              static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int)) != 0) {
        Log::Error(kSdlRendererModule, std::string("drawing failed: ") + SDL_GetError());
    }
}

void SdlRenderer::DrawStretchingAhead(const TexturePtr& texture, SDL_Texture* copy,
                                      std::span<const RenderVertex> vertices, std::span<const int> indices) {
    // SDL pairs the triangles of one call greedily: a triangle waits for the next; if the two make a
    // rectangle it copies the rectangle, else it draws the waiting one and the next one waits. Walking the
    // same way, a call split just before and after a rectangle pairs the rest exactly as one call would.
    std::size_t sent = 0;
    // Where in indices the triangle still looking for a partner starts.
    std::optional<std::size_t> waiting;
    // Sends the indices from sent up to end but does not move sent; the loop does that once the
    // rectangle is drawn. With 18 indices and a rectangle at 6 to 11, it sends 0 to 5, then sent
    // becomes 12 and the last call sends 12 to 17.
    const auto sendUpTo = [&](std::size_t end) {
        const auto run = indices.subspan(sent, end - sent);
        if (run.size() == indices.size()) {
            SendGeometry(copy, vertices, indices); // nothing was drawn from a copy
            return;
        }
        if (run.empty()) {
            return;
        }
        // Only the vertices the run uses, so that SDL's checks stay proportional to the run.
        const auto [low, high] = std::minmax_element(run.begin(), run.end());
        // Indices are rebased to the run's lowest vertex: {5,6,7} becomes {0,1,2} over three
        // vertices starting at 5. low points into the caller's indices, not the scratch, so its
        // value holds while the loop subtracts it.
        _indexScratch.assign(run.begin(), run.end());
        for (int& index : _indexScratch) {
            index -= *low;
        }
        SendGeometry(
            copy,
            vertices.subspan(static_cast<std::size_t>(*low), static_cast<std::size_t>(*high - *low + 1)),
            _indexScratch);
    };
    for (std::size_t triangle = 0; triangle + 3 <= indices.size(); triangle += 3) {
        if (!waiting) {
            waiting = triangle;
            continue;
        }
        const auto rectangle =
            Rectangle::Find(indices.subspan(*waiting, 3), indices.subspan(triangle, 3), vertices);
        // The earlier triangle stays in the unsent run and the newer one waits. If only the second
        // and third triangles make a rectangle, they still find each other this way.
        if (!rectangle) {
            waiting = triangle;
            continue;
        }
        const std::size_t start = *waiting;
        waiting.reset();
        const RenderVertex& a = vertices[static_cast<std::size_t>(rectangle->topLeft)];
        const RenderVertex& b = vertices[static_cast<std::size_t>(rectangle->bottomRight)];
        SDL_Texture* stretched = StretchedCopyFor(texture, a, b);
        // Both triangles stay in the unsent run because sent has not moved, and SDL pairs them
        // itself. They are used up as a pair, so neither waits for the next triangle.
        if (!stretched) {
            continue;
        }
        // What comes before the rectangle must be drawn first, or overlapping triangles would
        // change their order.
        sendUpTo(start);
        // The same truncation as in StretchedCopyFor, so the target has exactly the copy's size
        // and nothing is left to stretch.
        const SDL_Rect target = Truncated({a.x, a.y, b.x - a.x, b.y - a.y});
        // One copy serves many tints, so its modulation is set again for each draw. Any corner's
        // colour would do, since Find requires all four to match.
        SDL_SetTextureColorMod(stretched, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(stretched, a.color.a);
        if (SDL_RenderCopy(_device->renderer.get(), stretched, nullptr, &target) != 0) {
            Log::Error(kSdlRendererModule, std::string("drawing failed: ") + SDL_GetError());
        }
        sent = triangle + 3;
    }
    sendUpTo(indices.size());
}

SDL_Texture* SdlRenderer::StretchedCopyFor(const TexturePtr& texture, const RenderVertex& topLeft,
                                           const RenderVertex& bottomRight) {
    // The texel rectangle and the target as SDL's software renderer works them out.
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    // The origin is truncated first and the size is measured from that whole texel. On a 64 texel
    // wide texture, u from 0.1 to 0.9 starts at 6 (6.4) and is 51 wide (57.6 - 6 = 51.6).
    SDL_Rect texels{static_cast<int>(topLeft.u * w), static_cast<int>(topLeft.v * h), 0, 0};
    texels.w = static_cast<int>(bottomRight.u * w - static_cast<float>(texels.x));
    texels.h = static_cast<int>(bottomRight.v * h - static_cast<float>(texels.y));
    if (texels.w <= 0 || texels.h <= 0) {
        return nullptr; // empty or mirrored: SDL's own way
    }
    const SDL_Rect whole{0, 0, texture->Width(), texture->Height()};
    SDL_Rect source{};
    // Clips the texels to the texture while the target keeps its size. On a 64 texel texture, u
    // from 0 to 1.5 asks for 96 texels and gets 64.
    if (!SDL_IntersectRect(&texels, &whole, &source)) {
        return nullptr;
    }
    const PixelSize output = OutputSize();
    const SDL_FRect placed{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const SDL_FRect surface{0.0f, 0.0f, static_cast<float>(output.width), static_cast<float>(output.height)};
    if (!SDL_HasIntersectionF(&placed, &surface)) {
        return nullptr; // off the surface: SDL draws nothing
    }
    const SDL_Rect target = Truncated(placed);
    // The target can be empty here although the placed rectangle is not: a width of 0.6 truncates
    // to 0.
    if (target.w <= 0 || target.h <= 0 || (target.w == source.w && target.h == source.h)) {
        return nullptr; // a plain copy
    }
    // Measured on the truncated target: at x 700 and 150 wide it ends at 850 and crosses the edge
    // of an 800 pixel wide output.
    const bool crossesEdge = target.x < 0 || target.y < 0 || target.x + target.w > output.width ||
                             target.y + target.h > output.height;
    if (texture->filterMode != FilterMode::Bilinear && !crossesEdge) {
        return nullptr; // SDL stretches unfiltered straight onto the surface
    }
    // This may still be null, as a stretch asked for the first time has no copy yet.
    return _device->stretched->Get(texture, source, target.w, target.h, topLeft.color);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_device->renderer.get());
}

// Clips the source to the output, reads it into a reused buffer, then writes it into the texture
// upside down, since device rows run downwards and cell rows upwards. On failure it returns false
// before touching the texture.
bool SdlRenderer::ReadPixels(RectInt source, Texture2D& into, int x, int y) {
    const PixelSize output = OutputSize();
    const int left = std::max(source.x, 0);
    const int top = std::max(source.y, 0);
    const int right = std::min(source.x + source.width, output.width);
    const int bottom = std::min(source.y + source.height, output.height);
    if (right <= left || bottom <= top) {
        Log::Error(kSdlRendererModule, "screen read outside the surface");
        return false;
    }
    const int w = right - left;
    const int h = bottom - top;
    // Rows are packed without padding, which is why the pitch passed below is the width times the
    // pixel size.
    _readBuffer.resize(static_cast<std::size_t>(w) * h);
    const SDL_Rect rect{left, top, w, h};
    if (SDL_RenderReadPixels(_device->renderer.get(), &rect, SDL_PIXELFORMAT_RGBA32, _readBuffer.data(),
                             w * static_cast<int>(sizeof(Color32))) != 0) {
        Log::Error(kSdlRendererModule, std::string("screen read failed: ") + SDL_GetError());
        return false;
    }
    // Device row py lands on cell row y + (source bottom - 1 - py): the source's lowest row on row y.
    const int sourceBottom = source.y + source.height - 1;
    for (int row = 0; row < h; ++row) {
        // With source.y 10, height 4 and y 0, sourceBottom is 13, so device row 10 lands on cell
        // row 3 and row 13 on row 0.
        const int cellY = y + sourceBottom - (top + row);
        for (int col = 0; col < w; ++col) {
            // Adding left - source.x keeps clipped pixels in place: a source starting at -5 is
            // read from 0 and its first column lands on x + 5. Cells for the clipped part are not
            // written.
            into.SetPixel32(x + (left - source.x) + col, cellY,
                            _readBuffer[static_cast<std::size_t>(row) * w + col]);
        }
    }
    return true;
}

std::uint64_t SdlRenderer::TextureUploadCount() const {
    return _device->textures->UploadCount();
}

void SdlRenderer::ReleaseUnusedTextures() {
    _device->textures->ReleaseUnused();
    // A frame without drawing marks no stretch as used, so sweeping after it would discard every
    // kept copy. The flag skips that sweep and is cleared for the next frame.
    if (_device->stretched && _drawnSinceRelease) {
        _device->stretched->ReleaseUnused();
    }
    _drawnSinceRelease = false;
}

std::size_t SdlRenderer::StretchedCopyCount() const {
    return _device->stretched ? _device->stretched->CopyCount() : 0;
}

const char* SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_device->renderer.get(), &info) != 0 || !info.name) {
        return "unknown";
    }
    return info.name;
}

} // namespace eng
