/*
 * Keeps textures already stretched to their drawn size, for reuse from frame to frame. Get notes a
 * stretch at its first request, has Stretch make the copy at the second and returns that copy from
 * then on. Each request marks its entry as used, and ReleaseUnused drops the unmarked ones and
 * clears the marks.
 */
#include "engine/render/StretchedCopies.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTextureCache.h"

#include <string>

namespace eng {

namespace {
constexpr const char* kStretchedCopiesModule = "eng.Render";

// The result depends on order, so x 1, y 2 and x 2, y 1 normally hash differently. A collision
// costs only time, since the map still compares whole keys.
std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
} // namespace

std::size_t StretchedCopies::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<const void*>()(key.texture);
    for (const std::size_t value :
         {static_cast<std::size_t>(key.version), static_cast<std::size_t>(key.filter),
          static_cast<std::size_t>(key.x), static_cast<std::size_t>(key.y), static_cast<std::size_t>(key.w),
          static_cast<std::size_t>(key.h), static_cast<std::size_t>(key.width),
          static_cast<std::size_t>(key.height),
          static_cast<std::size_t>(key.modulatesColour) |
              (static_cast<std::size_t>(key.modulatesAlpha) << 1)}) {
        seed = Mix(seed, value);
    }
    return seed;
}

SDL_Texture* StretchedCopies::Get(const TexturePtr& texture, const SDL_Rect& source, int width, int height,
                                  Color32 tint) {
    // The version is part of the key, so a changed texture starts a new entry and the old one goes
    // unused until it is swept.
    Key key{
        texture.get(), texture->Version(), texture->filterMode, source.x, source.y, source.w, source.h, width,
        height};
    // SDL modulates colour only with a tint other than white, and alpha only below opaque.
    key.modulatesColour = (tint.r & tint.g & tint.b) != 0xFF;
    // Only whether the tint modulates is kept, not its value: alpha 128 and alpha 200 share one
    // copy, and the caller sets the actual tint on it.
    key.modulatesAlpha = tint.a != 0xFF;
    const auto found = _dicEntries.find(key);
    if (found == _dicEntries.end()) {
        _dicEntries.emplace(key, Entry{texture, nullptr, true, false});
        return nullptr;
    }
    Entry& entry = found->second;
    entry.used = true;
    // The key holds a bare address, which a new texture may take over after the old one is freed.
    // The entry then starts again as a first request, and its old copy is freed.
    if (entry.source.lock() != texture) {
        entry = Entry{texture, nullptr, true, false};
        return nullptr;
    }
    // A failed stretch is not tried again while its entry lives, which also keeps the error from
    // being logged every frame.
    if (!entry.copy && !entry.failed) {
        entry.copy = Stretch(*texture, key);
        entry.failed = !entry.copy;
    }
    // The entry owns the copy, so the pointer holds only until the entry is swept or replaced.
    return entry.copy.get();
}

SdlTexturePtr StretchedCopies::Stretch(const Texture2D& texture, const Key& key) {
    GpuTextureCache::CopyTopRowFirst(texture, _rows);
    const int pitch = texture.Width() * static_cast<int>(sizeof(Color32));
    // This surface borrows the pixels in _rows rather than copying them, so the buffer must stay
    // unchanged until the stretch is done.
    const SdlSurfacePtr cells(SDL_CreateRGBSurfaceWithFormatFrom(
        _rows.data(), texture.Width(), texture.Height(), 32, pitch, SDL_PIXELFORMAT_RGBA32));
    const SdlSurfacePtr stretched(
        SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32));
    SdlTexturePtr copy(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         key.width, key.height));
    if (!cells || !stretched || !copy) {
        Log::Error(kStretchedCopiesModule, std::string("cannot stretch a texture: ") + SDL_GetError());
        return nullptr;
    }
    // The part of the source to read; the null target rectangle fills the whole stretched surface.
    SDL_Rect rect{key.x, key.y, key.w, key.h};
    const int stretchedOk = key.filter == FilterMode::Bilinear
                                ? SDL_SoftStretchLinear(cells.get(), &rect, stretched.get(), nullptr)
                                : SDL_SoftStretch(cells.get(), &rect, stretched.get(), nullptr);
    if (stretchedOk != 0 ||
        SDL_UpdateTexture(copy.get(), nullptr, stretched->pixels, stretched->pitch) != 0) {
        Log::Error(kStretchedCopiesModule, std::string("cannot stretch a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

void StretchedCopies::ReleaseUnused() {
    // Sweeps before clearing the marks. An entry starts out marked, so one noted this frame
    // survives its first sweep and can be found in the next frame.
    std::erase_if(_dicEntries, [](const auto& item) { return !item.second.used; });
    for (auto& [key, entry] : _dicEntries) {
        entry.used = false;
    }
}

std::size_t StretchedCopies::CopyCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : _dicEntries) {
        // Entries still waiting for a second request, or whose stretch failed, hold no copy and
        // are not counted.
        count += entry.copy ? 1 : 0;
    }
    return count;
}

} // namespace eng
