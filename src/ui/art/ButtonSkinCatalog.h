#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace art {

/// One look of the tile game's four column buttons.
struct ButtonSkin {
    /// Skin number; also its index in the catalog. 0 is the plain buttons.
    int id = 0;
    /// String-table id of the skin's display name (1400 + the skin number).
    int nameId = 0;
    /// Price in coins; 0 for the plain buttons, rising with the number.
    int coin = 0;
    /// The picture laid on each column's button, left to right; empty for the plain buttons.
    std::array<eng::SpritePtr, 4> columnIcons;
    /// The colour of each column's button, left to right.
    std::array<eng::Color, 4> columnColors;
    /// Colour of the tap particles.
    eng::Color particleColor;
    /// The tap sounds ("Sounds/skin{N}_tap{K}.wav"); a correct tap plays one of them.
    std::vector<std::string> tapSounds;
    /// The skin screen's cell picture: the four buttons in a two-by-two block.
    eng::SpritePtr thumb;
};

/// The button skins, made once on first use and kept for the run.
class ButtonSkinCatalog {
public:
    /// String-table id of skin 0's name; skin n's is this plus n.
    static constexpr int NAME_ID_BASE = 1400;
    /// Tap sounds per skin.
    static constexpr int TAP_SOUNDS = 5;

    /// Every skin, indexed by skin number.
    [[nodiscard]] static const std::vector<ButtonSkin>& All();
    /// The skin of that number; null (logged) when there is none.
    [[nodiscard]] static const ButtonSkin* Find(int id);
    /// A column button of a skin with its picture laid on it, as the tile game shows it (for previews and
    /// tools; the game itself lays the picture as a separate image). Null (logged) for a bad skin or column.
    [[nodiscard]] static eng::SpritePtr ComposeButton(int id, int column, int size);
};

} // namespace art
