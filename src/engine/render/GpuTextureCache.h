#pragma once

// Backend-internal: included only by the SDL renderer sources.

#include "engine/graphics/Texture2D.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

/// Uploaded copies of CPU textures for one SDL renderer, keyed by texture and version: a texture is
/// uploaded when first drawn and again only after `Apply` raised its version.
class GpuTextureCache {
public:
    explicit GpuTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// The uploaded copy with the texture's current cells and filter; null (logged) on failure.
    [[nodiscard]] SDL_Texture* Get(const TexturePtr& texture);
    /// Drops copies of textures that no longer exist.
    void ReleaseUnused();
    /// Uploads so far.
    [[nodiscard]] std::uint64_t UploadCount() const { return _uploads; }
    /// The texture's cells as SDL keeps a surface: the top row first (cells are kept bottom row first).
    static void CopyTopRowFirst(const Texture2D& texture, std::vector<Color32>& rows);

private:
    struct Entry {
        std::weak_ptr<Texture2D> source; // tells a freed texture from a new one at the same address
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Point;
        SdlTexturePtr copy;
    };

    [[nodiscard]] bool Create(Entry& entry, const TexturePtr& texture);
    [[nodiscard]] bool Upload(Entry& entry, const Texture2D& texture);

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture2D*, Entry> _entries;
    std::vector<Color32> _rows; // upload scratch, top row first
    std::uint64_t _uploads = 0;
};

} // namespace eng
