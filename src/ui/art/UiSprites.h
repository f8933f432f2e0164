#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"

#include <array>
#include <string_view>
#include <vector>

namespace art {

/// The colour roles of buttons.
enum class E_Button { Primary, Secondary, Positive, Warning, Disabled, COUNT };

/// Factory of the interface kit's sprites. Every sprite is drawn by code, baked into the package by the build
/// and read from it on first use (`BakedArt`), then shared;
/// one cell is one design unit unless told otherwise. Nine-sliced sprites stretch to any size larger than
/// their borders. "Tintable" sprites are near-white so an image colour gives them any hue.
class UiSprites {
public:
    /// A cream panel with a tan rim and a thicker bottom edge; nine-sliced.
    [[nodiscard]] static eng::SpritePtr Panel();
    /// A sunken well inside a panel (list cells, counters); nine-sliced.
    [[nodiscard]] static eng::SpritePtr PanelInset();
    /// A translucent dark plate behind toasts and the loading picture; nine-sliced.
    [[nodiscard]] static eng::SpritePtr Plate();
    /// A red title ribbon with folded ends for popups; nine-sliced across its middle.
    [[nodiscard]] static eng::SpritePtr Ribbon();
    /// A raised button `Theme::BUTTON_HEIGHT` tall with a top gloss and a darker lip; nine-sliced.
    [[nodiscard]] static eng::SpritePtr Button(E_Button kind);
    /// The raised button in any colour, square `Theme::COLUMN_BUTTON` (the tile game's column buttons);
    /// made once per colour; nine-sliced.
    [[nodiscard]] static eng::SpritePtr ColumnButton(eng::Color color);
    /// A raised round button `Theme::ROUND_BUTTON` across.
    [[nodiscard]] static eng::SpritePtr RoundButton(E_Button kind);
    /// A soft translucent shadow to lay under panels and buttons (offset by `Theme::SHADOW_OFFSET`);
    /// nine-sliced.
    [[nodiscard]] static eng::SpritePtr Shadow();
    /// The loading curtain: a full-screen (720 × 1280 units, two units per cell) friendly pixel pattern.
    [[nodiscard]] static eng::SpritePtr Curtain();
    /// The same pattern for a rectangle of `size` units (a whole screen of any shape): `Curtain()` for the
    /// design screen's shape, painted anew for another.
    [[nodiscard]] static eng::SpritePtr Curtain(eng::Vector2 size);
    /// The curtain's pattern as a seamless tile.
    [[nodiscard]] static eng::SpritePtr CurtainTile();
    /// One square of the input cover's loading picture; tintable.
    [[nodiscard]] static eng::SpritePtr LoadingCell();
    /// Where loading cell i (0..8, rows from the top, left to right) sits, in units from the picture's
    /// centre.
    [[nodiscard]] static eng::Vector2 LoadingCellOffset(int index);
    /// The nine cells' colours in animation frame `frame` (any integer): a rainbow chasing round the
    /// eight outer cells while the centre stays white.
    [[nodiscard]] static std::array<eng::Color, 9> LoadingColors(int frame);
    /// The sunken track of a progress bar; nine-sliced.
    [[nodiscard]] static eng::SpritePtr ProgressFrame();
    /// The glossy green fill that sits inside the track, inset by `Theme::BORDER`; nine-sliced.
    [[nodiscard]] static eng::SpritePtr ProgressFill();
    /// A plain white rectangle (tintable), for flat fills and dimming.
    [[nodiscard]] static eng::SpritePtr PlainRect();
    /// A bevelled square for the tile game's falling tiles, `Theme::TILE` across; tintable, nine-sliced.
    [[nodiscard]] static eng::SpritePtr Tile();

    /// One kit sprite with its name; translucent ones have no fully opaque cell by design.
    struct Entry {
        std::string_view name;
        eng::SpritePtr sprite;
        bool translucent = false;
    };
    /// Every sprite of the kit (buttons of every kind once), for tools and checks.
    [[nodiscard]] static std::vector<Entry> All();
};

} // namespace art
