#pragma once

#include "engine/graphics/Sprite.h"

#include <string_view>

namespace art {

/// The pictures the button skins lay on the tile game's column buttons, four per theme, in the same
/// sticker style as the interface icons.
enum class E_SkinIcon {
    // fruit
    Apple,
    Cherry,
    Orange,
    Grapes,
    // animals
    Cat,
    Bear,
    Bunny,
    Frog,
    // stars
    StarFace,
    Sparkle,
    Moon,
    Comet,
    // gems
    Diamond,
    Emerald,
    HeartGem,
    Amethyst,
    // sweets
    Lollipop,
    Candy,
    Cupcake,
    Donut,
    // space
    Rocket,
    Planet,
    Ufo,
    Alien,
    // music
    Note,
    BeamedNotes,
    Drum,
    Microphone,
    // flowers
    Daisy,
    Tulip,
    Clover,
    Blossom,
    // sea
    Fish,
    Starfish,
    Shell,
    Octopus,
    // weather
    Sun,
    RainCloud,
    Bolt,
    Snowflake,
    // cards
    Spade,
    HeartSuit,
    DiamondSuit,
    Club,
    COUNT
};

/// Factory of the skin pictures.
class SkinIcons {
public:
    /// The picture at `Theme::ICON` cells (one unit per cell), read baked (`BakedArt`) on first use and
    /// shared; null (logged) for an unknown picture.
    [[nodiscard]] static eng::SpritePtr Get(E_SkinIcon icon);
    /// A fresh copy drawn at `size` cells; null (logged) for a size below 8 or an unknown picture.
    [[nodiscard]] static eng::SpritePtr Render(E_SkinIcon icon, int size);
    /// The picture's name, for logs and tools.
    [[nodiscard]] static std::string_view Name(E_SkinIcon icon);
};

} // namespace art
