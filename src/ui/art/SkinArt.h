#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Sprite.h"
#include "ui/art/SkinIcons.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace art {

class Painter;

/// The drawings of one look of the tile game's four column buttons. Its price and name are the skin
/// table's row of the same number. Cheap to make and copy: its pictures are read (or drawn) when first
/// asked for and shared between copies.
struct SkinArt {
    /// Skin number; also its index in the catalog. 0 is the plain buttons.
    int id = 0;
    /// The picture laid on each column's button, left to right; none for the plain buttons.
    std::optional<std::array<E_SkinIcon, 4>> columnPictures;
    /// The colour of each column's button, left to right.
    std::array<eng::Color, 4> columnColors;
    /// Colour of the tap particles.
    eng::Color particleColor;
    /// The tap sounds ("Sounds/skin{N}_tap{K}.wav"); a correct tap plays one of them.
    std::vector<std::string> tapSounds;

    /// The picture laid on a column's button; null for the plain buttons and (logged) for a bad column.
    [[nodiscard]] eng::SpritePtr ColumnIcon(int column) const;
    /// The skin screen's cell picture: the four buttons in a two-by-two block, read baked (`BakedArt`) on
    /// first use, once per skin number.
    [[nodiscard]] eng::SpritePtr Thumb() const;
    /// Draws a column's button with its picture on it into the rectangle, as the tile game shows it.
    void DrawColumnButton(Painter& painter, int column, eng::Rect rect) const;
};

} // namespace art
