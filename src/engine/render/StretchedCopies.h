#pragma once

// Backend-internal: included only by the SDL renderer sources.

#include "engine/graphics/Texture2D.h"
#include "engine/render/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

/// Textures stretched ahead of time, for SDL's software renderer. That renderer draws a textured
/// rectangle whose size differs from its texel rectangle through a scratch surface it allocates and
/// frees every time, when it filters linearly or when the rectangle crosses the surface's edge. The same
/// stretch (`SDL_SoftStretchLinear`, or `SDL_SoftStretch` unfiltered) made once into a kept copy and
/// drawn at its own size gives the same pixels and allocates nothing. A copy is made the second time a
/// stretch is asked for while it is still known (a one-off stretch, as in a scaling animation, stays
/// SDL's own); a stretch is forgotten after a drawn frame that did not use it. Tints that do and do not
/// modulate (white, opaque) get copies of their own: SDL remakes a surface's blit set-up, with an
/// allocation, whenever its modulation switches on or off.
class StretchedCopies {
public:
    explicit StretchedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// The texture's `source` texels stretched to `width` × `height` pixels as SDL's software renderer
    /// stretches them with the texture's filter, for drawing with `tint`; null while there is no copy yet
    /// (draw as usual).
    [[nodiscard]] SDL_Texture* Get(const TexturePtr& texture, const SDL_Rect& source, int width, int height,
                                   Color32 tint);
    /// After a drawn frame: forgets the stretches it did not use.
    void ReleaseUnused();
    /// Copies kept.
    [[nodiscard]] std::size_t CopyCount() const;

private:
    struct Key {
        const Texture2D* texture = nullptr;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Point;
        int x = 0, y = 0, w = 0, h = 0; // texel rectangle, top row 0
        int width = 0, height = 0;      // pixels drawn
        bool modulatesColour = false;
        bool modulatesAlpha = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::weak_ptr<Texture2D> source; // tells a freed texture from a new one at the same address
        SdlTexturePtr copy;
        bool used = true;
        bool failed = false; // SDL could not make the copy: leave this stretch to SDL
    };

    [[nodiscard]] SdlTexturePtr Stretch(const Texture2D& texture, const Key& key);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _dicEntries;
    std::vector<Color32> _rows; // the source texels, top row first
};

} // namespace eng
