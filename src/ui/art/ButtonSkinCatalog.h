#pragma once

#include "engine/graphics/Sprite.h"
#include "ui/art/SkinArt.h"

#include <vector>

namespace art {

/// The button skins' drawings by skin number. Describing them costs nothing: each skin's pictures are read
/// (or drawn) when a screen first asks for them. Prices and names are the skin table's.
class ButtonSkinCatalog {
public:
    /// Tap sounds per skin.
    static constexpr int TAP_SOUNDS = 5;

    /// Every skin's drawings, indexed by skin number (descriptions only; nothing is read or drawn).
    [[nodiscard]] static const std::vector<SkinArt>& All();
    /// The drawings of that skin; null (logged) when there is none.
    [[nodiscard]] static const SkinArt* Find(int id);
    /// A column button of a skin with its picture laid on it, as the tile game shows it (for previews and
    /// tools; the game itself lays the picture as a separate image). Null (logged) for a bad skin or column.
    [[nodiscard]] static eng::SpritePtr ComposeButton(int id, int column, int size);
};

} // namespace art
