/*
 * Turns a constant table of skins into SkinArt descriptions and composes single preview buttons
 * from them. All builds the list on its first call, with a skin's number being its row in the
 * table. Find checks a number and returns a pointer into that list, and ComposeButton paints
 * through the skin it finds. The list is static and const, so those pointers stay valid while the
 * program runs.
 */
#include "ui/art/ButtonSkinCatalog.h"

#include "engine/core/Log.h"
#include "ui/art/Painter.h"
#include "ui/art/SkinIcons.h"

#include <optional>

namespace art {

using eng::Color;

namespace {

// What sets one skin apart; the rest follows from its number.
struct Design {
    const char* name;
    // No value marks a skin without column pictures, as in row 0; otherwise entry c belongs to
    // column c, like the colours.
    std::optional<std::array<E_SkinIcon, 4>> icons;
    std::array<std::uint32_t, 4> colors;
    std::uint32_t particle;
};

using I = E_SkinIcon;

// The row is the skin number and also goes into the tap sound paths, so inserting or reordering
// rows would renumber skins and point them at other sounds. New skins belong at the end.
const std::array<Design, 12> DESIGNS{{
    {"plain", std::nullopt, {0xFF6B6B, 0xFFC93C, 0x5CC85A, 0x4CA7F6}, 0xFFF3B0},
    {"fruit",
     {{I::Apple, I::Cherry, I::Orange, I::Grapes}},
     {0x8EE3B0, 0xFFE27A, 0x8CCFF7, 0xFFB3C6},
     0xFF6B6B},
    {"animals", {{I::Cat, I::Bear, I::Bunny, I::Frog}}, {0x8CCFF7, 0xA8E6A1, 0xC9B3FF, 0xFFD27A}, 0xFFB04A},
    {"stars",
     {{I::StarFace, I::Sparkle, I::Moon, I::Comet}},
     {0x6A5ACD, 0x3F6FD8, 0x7B4FC9, 0x2F8FB8},
     0xFFE27A},
    {"gems",
     {{I::Diamond, I::Emerald, I::HeartGem, I::Amethyst}},
     {0x3B4A9C, 0x8C3B6B, 0x2D7A6B, 0x6B4A9C},
     0x7FE3FF},
    {"sweets",
     {{I::Lollipop, I::Candy, I::Cupcake, I::Donut}},
     {0xB8F0E0, 0x9ED8FF, 0xFFF0A8, 0xD8C8FF},
     0xFF9CC8},
    {"space", {{I::Rocket, I::Planet, I::Ufo, I::Alien}}, {0x2B2D6E, 0x4A2C7A, 0x1F4E7A, 0x2E6E6E}, 0xB99CFF},
    {"music",
     {{I::Note, I::BeamedNotes, I::Drum, I::Microphone}},
     {0xFFE27A, 0xFFC29E, 0x9ED8FF, 0xA8E6A1},
     0xFF6FAE},
    {"flowers",
     {{I::Daisy, I::Tulip, I::Clover, I::Blossom}},
     {0x8CCFF7, 0xFFE9A8, 0xFFC8DC, 0xB5E8A0},
     0xFFB3CF},
    {"sea",
     {{I::Fish, I::Starfish, I::Shell, I::Octopus}},
     {0x4FB8E8, 0x3FA2D8, 0x36C2C2, 0x5A8FE0},
     0x7FD4FF},
    {"weather",
     {{I::Sun, I::RainCloud, I::Bolt, I::Snowflake}},
     {0x7CC8F5, 0x8E9AB8, 0x6A5ACD, 0xA8D8F0},
     0xFFD43F},
    {"cards",
     {{I::Spade, I::HeartSuit, I::DiamondSuit, I::Club}},
     {0xFDF6E8, 0xFDF6E8, 0xFDF6E8, 0xFDF6E8},
     0xF23F5B},
}};

// Only the description: the pictures are read when a screen first asks for them.
SkinArt Make(int id, const Design& design) {
    SkinArt skin;
    skin.id = id;
    skin.columnPictures = design.icons;
    for (size_t c = 0; c < 4; ++c) {
        skin.columnColors[c] = Color::FromHex(design.colors[c]);
    }
    skin.particleColor = Color::FromHex(design.particle);
    // Skin 3 gets Sounds/skin3_tap0.wav up to Sounds/skin3_tap4.wav.
    for (int k = 0; k < ButtonSkinCatalog::TAP_SOUNDS; ++k) {
        skin.tapSounds.push_back("Sounds/skin" + std::to_string(id) + "_tap" + std::to_string(k) + ".wav");
    }
    return skin;
}

} // namespace

const std::vector<SkinArt>& ButtonSkinCatalog::All() {
    // Filled by a lambda called in place, so the list can be const and is built once.
    static const std::vector<SkinArt> skins = [] {
        std::vector<SkinArt> out;
        for (size_t i = 0; i < DESIGNS.size(); ++i) {
            out.push_back(Make(static_cast<int>(i), DESIGNS[i]));
        }
        return out;
    }();
    return skins;
}

const SkinArt* ButtonSkinCatalog::Find(int id) {
    const std::vector<SkinArt>& skins = All();
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // With 12 rows, 0 to 11 are valid.
    if (id < 0 || id >= static_cast<int>(skins.size())) {
        eng::Log::Error("art.ButtonSkinCatalog", "no button skin " + std::to_string(id));
        return nullptr;
    }
    return &skins[static_cast<size_t>(id)];
}

eng::SpritePtr ButtonSkinCatalog::ComposeButton(int id, int column, int size) {
    const SkinArt* skin = Find(id);
    // An unknown id is logged twice, by Find and here, where column and size are added. The null
    // test comes first and keeps the painting below from using a missing skin.
    if (skin == nullptr || column < 0 || column >= 4 || size < 8) {
        eng::Log::Error("art.ButtonSkinCatalog", "cannot compose column " + std::to_string(column) +
                                                     " of skin " + std::to_string(id) + " at size " +
                                                     std::to_string(size));
        return nullptr;
    }
    const float s = static_cast<float>(size);
    // With a scale of 1, drawing units equal texture cells, so the rectangle of side s covers the
    // whole texture.
    auto sprite = eng::Sprite::Create(Painter::Bake(size, size, 1.0f, [&](Painter& p) {
        skin->DrawColumnButton(p, column, {0, 0, s, s});
    }));
    sprite->name = "skin_button_" + std::to_string(id) + "_" + std::to_string(column);
    return sprite;
}

} // namespace art
