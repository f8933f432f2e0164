/*
 * Keeps an SDL copy of each engine texture that is drawn. Get creates the copy when the source is
 * new to its entry, uploads the cells when the version differs and sets the scale mode when the
 * filter differs. The entries hold their sources weakly, so caching does not keep a texture alive;
 * ReleaseUnused has to be called to drop the entries left behind.
 */
#include "engine/render/GpuTextureCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace eng {

namespace {
constexpr const char* kGpuTextureCacheModule = "eng.Render";

SDL_ScaleMode ScaleModeOf(FilterMode filter) {
    return filter == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}
} // namespace

SDL_Texture* GpuTextureCache::Get(const TexturePtr& texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        return nullptr;
    }
    Entry& entry = _entries[texture.get()];
    // A newly inserted entry has an empty weak pointer, which locks to null, so it takes this path
    // as well.
    if (entry.source.lock() != texture) {
        if (!Create(entry, texture)) {
            // Removes the entry inserted above, so that a later Get starts over instead of finding
            // one without a copy.
            _entries.erase(texture.get());
            return nullptr;
        }
    }
    // A failed upload leaves the entry's version as it was, so the next Get tries again.
    if (entry.version != texture->Version() && !Upload(entry, *texture)) {
        return nullptr;
    }
    if (entry.filter != texture->filterMode) {
        entry.filter = texture->filterMode;
        SDL_SetTextureScaleMode(entry.copy.get(), ScaleModeOf(entry.filter));
    }
    return entry.copy.get();
}

bool GpuTextureCache::Create(Entry& entry, const TexturePtr& texture) {
    entry.copy.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->Width(), texture->Height()));
    if (!entry.copy) {
        Log::Error(kGpuTextureCacheModule, "cannot make a " + std::to_string(texture->Width()) + "x" +
                                               std::to_string(texture->Height()) +
                                               " texture: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(entry.copy.get(), SDL_BLENDMODE_BLEND);
    entry.filter = texture->filterMode;
    SDL_SetTextureScaleMode(entry.copy.get(), ScaleModeOf(entry.filter));
    entry.source = texture;
    entry.version = 0;
    return true;
}

void GpuTextureCache::CopyTopRowFirst(const Texture2D& texture, std::vector<Color32>& rows) {
    const int w = texture.Width();
    const int h = texture.Height();
    rows.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // With h = 4, output row 0 copies cell row 3 and output row 3 copies cell row 0.
        const auto source = texture.Pixels().begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w;
        std::copy(source, source + w, rows.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
}

bool GpuTextureCache::Upload(Entry& entry, const Texture2D& texture) {
    CopyTopRowFirst(texture, _rows);
    const int w = texture.Width();
    // The last argument is the length of a row in bytes; the scratch rows are packed without gaps.
    if (SDL_UpdateTexture(entry.copy.get(), nullptr, _rows.data(), w * static_cast<int>(sizeof(Color32))) !=
        0) {
        Log::Error(kGpuTextureCacheModule, std::string("texture upload failed: ") + SDL_GetError());
        return false;
    }
    entry.version = texture.Version();
    ++_uploads;
    return true;
}

void GpuTextureCache::ReleaseUnused() {
    std::erase_if(_entries, [](const auto& item) { return item.second.source.expired(); });
}

} // namespace eng
