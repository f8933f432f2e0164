#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlDevice.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace eng {

namespace {
constexpr const char* kModule = "eng.Render";
// The vertex colour is handed to SDL in place, as its four bytes.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
static_assert(offsetof(RenderVertex, v) == offsetof(RenderVertex, u) + sizeof(float));
} // namespace

SdlRenderer::SdlRenderer(std::unique_ptr<SdlDevice> device) : _device(std::move(device)) {
    _device->textures = std::make_unique<GpuTextureCache>(_device->renderer.get());
    SDL_SetRenderDrawBlendMode(_device->renderer.get(), SDL_BLENDMODE_BLEND);
}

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
    SDL_Texture* copy = nullptr;
    if (texture) {
        copy = _device->textures->Get(texture);
        if (!copy) {
            return;
        }
    }
    constexpr int stride = sizeof(RenderVertex);
    const RenderVertex* first = vertices.data();
    if (SDL_RenderGeometryRaw(_device->renderer.get(), copy, &first->x, stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), stride, &first->u, stride,
                              static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int)) != 0) {
        Log::Error(kModule, std::string("drawing failed: ") + SDL_GetError());
    }
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_device->renderer.get());
}

bool SdlRenderer::ReadPixels(RectInt source, Texture2D& into, int x, int y) {
    const PixelSize output = OutputSize();
    const int left = std::max(source.x, 0);
    const int top = std::max(source.y, 0);
    const int right = std::min(source.x + source.width, output.width);
    const int bottom = std::min(source.y + source.height, output.height);
    if (right <= left || bottom <= top) {
        Log::Error(kModule, "screen read outside the surface");
        return false;
    }
    const int w = right - left;
    const int h = bottom - top;
    _readBuffer.resize(static_cast<std::size_t>(w) * h);
    const SDL_Rect rect{left, top, w, h};
    if (SDL_RenderReadPixels(_device->renderer.get(), &rect, SDL_PIXELFORMAT_RGBA32, _readBuffer.data(),
                             w * static_cast<int>(sizeof(Color32))) != 0) {
        Log::Error(kModule, std::string("screen read failed: ") + SDL_GetError());
        return false;
    }
    // Device row py lands on cell row y + (source bottom - 1 - py): the source's lowest row on row y.
    const int sourceBottom = source.y + source.height - 1;
    for (int row = 0; row < h; ++row) {
        const int cellY = y + sourceBottom - (top + row);
        for (int col = 0; col < w; ++col) {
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
}

const char* SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_device->renderer.get(), &info) != 0 || !info.name) {
        return "unknown";
    }
    return info.name;
}

} // namespace eng
