#pragma once

#include "engine/graphics/Sprite.h"

#include <string_view>

namespace art {

/// The pictures the button skins lay on the tile game's column buttons, four per theme, in the same
/// sticker style as the interface icons.
enum class E_SkinIcon {
    Apple,
    Cherry,
    Orange,
    Grapes, // fruit
    Cat,
    Bear,
    Bunny,
    Frog, // animals
    StarFace,
    Sparkle,
    Moon,
    Comet, // stars
    Diamond,
    Emerald,
    HeartGem,
    Amethyst, // gems
    Lollipop,
    Candy,
    Cupcake,
    Donut, // sweets
    Rocket,
    Planet,
    Ufo,
    Alien, // space
    Note,
    BeamedNotes,
    Drum,
    Microphone, // music
    Daisy,
    Tulip,
    Clover,
    Blossom, // flowers
    Fish,
    Starfish,
    Shell,
    Octopus, // sea
    Sun,
    RainCloud,
    Bolt,
    Snowflake, // weather
    Spade,
    HeartSuit,
    DiamondSuit,
    Club, // cards
    COUNT
};

/// Factory of the skin pictures.
class SkinIcons {
public:
    /// The picture at `Theme::ICON` cells (one unit per cell), made once and shared; null (logged) for an
    /// unknown picture.
    [[nodiscard]] static eng::SpritePtr Get(E_SkinIcon icon);
    /// A fresh copy drawn at `size` cells; null (logged) for a size below 8 or an unknown picture.
    [[nodiscard]] static eng::SpritePtr Render(E_SkinIcon icon, int size);
    /// The picture's name, for logs and tools.
    [[nodiscard]] static std::string_view Name(E_SkinIcon icon);
};

} // namespace art
