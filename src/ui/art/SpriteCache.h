#pragma once

#include "engine/graphics/Sprite.h"
#include "ui/art/Theme.h"

#include <array>
#include <cstddef>

namespace art {

/// The sprites of an enumeration of pictures (ending in COUNT), each made once at the kit's size on first
/// use and shared. Main thread only.
template <typename E> class SpriteCache {
public:
    using Render = eng::SpritePtr (*)(E picture, int size);

    /// Whether the value names a picture of the enumeration.
    [[nodiscard]] static bool Known(E picture) {
        return static_cast<int>(picture) >= 0 && picture < E::COUNT;
    }

    /// The cached sprite; an unknown picture goes to `render`, which refuses and logs it.
    [[nodiscard]] static eng::SpritePtr Get(E picture, Render render) {
        static std::array<eng::SpritePtr, static_cast<std::size_t>(E::COUNT)> cache;
        if (!Known(picture)) {
            return render(picture, Theme::ICON);
        }
        eng::SpritePtr& slot = cache[static_cast<std::size_t>(picture)];
        if (!slot) {
            slot = render(picture, Theme::ICON);
        }
        return slot;
    }
};

} // namespace art
