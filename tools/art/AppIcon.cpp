#include "tools/art/AppIcon.h"

#include "engine/core/Log.h"
#include "ui/art/Sticker.h"
#include "ui/art/Theme.h"

#include <string>
#include <string_view>

namespace art {

using eng::Color;
using eng::Rect;

namespace {

// Drawn in a 100-unit box, y up, like the kit's icons.
constexpr float BOX = 100.0f;
constexpr Rect TILE{7, 9, 86, 84};
constexpr float TILE_RADIUS = 20.0f;

// The heart, top row first; '#' is a pixel in place, 'o' the one still falling.
constexpr std::array<std::string_view, 6> HEART{".##.#o.", "#######", "#######",
                                                ".#####.", "..###..", "...#..."};
constexpr float CELL = 9.0f;
constexpr float LEFT = 50.0f - CELL * 3.5f;
constexpr float TOP = 45.0f + CELL * 3.0f;
// How far above its place the falling pixel is drawn.
constexpr float DROP = CELL * 1.2f;

Rect CellRect(size_t row, size_t column) {
    return {LEFT + CELL * static_cast<float>(column), TOP - CELL * static_cast<float>(row + 1), CELL, CELL};
}

// Below this size a pixel is under three screen pixels: seams, bevels and speed lines would only blur it.
constexpr int DETAILED_SIZE = 48;
// Rounding the pixels' corners opens seams between them where the ink shows through.
constexpr float SEAM_ROUNDING = 1.0f;

Sticker::Shape PlacedPixels(float rounding) {
    std::vector<Sticker::Shape> cells;
    for (size_t row = 0; row < HEART.size(); ++row) {
        for (size_t column = 0; column < HEART[row].size(); ++column) {
            if (HEART[row][column] == '#') {
                cells.push_back(Sticker::RoundRect(CellRect(row, column), rounding));
            }
        }
    }
    return Sticker::Union(std::move(cells));
}

Rect FallingPixel() {
    for (size_t row = 0; row < HEART.size(); ++row) {
        if (const size_t column = HEART[row].find('o'); column != std::string_view::npos) {
            const Rect place = CellRect(row, column);
            return {place.x, place.y + DROP, place.width, place.height};
        }
    }
    return {};
}

// Each pixel reads as a little raised square: a light top edge and a deeper bottom edge.
void PixelBevels(Painter& p, Rect cell) {
    const Color light = Theme::Lighter(Theme::HEART, 0.45f);
    const Color deep = Theme::Darker(Theme::HEART, 0.18f);
    p.FillRect({cell.x + 0.6f, cell.y + cell.height - 2.2f, cell.width - 1.2f, 1.6f}, Paint::Solid(light));
    p.FillRect({cell.x + 0.6f, cell.y + 0.6f, cell.width - 1.2f, 1.6f}, Paint::Solid(deep));
}

void DrawBevels(Painter& p) {
    for (size_t row = 0; row < HEART.size(); ++row) {
        for (size_t column = 0; column < HEART[row].size(); ++column) {
            if (HEART[row][column] == '#') {
                PixelBevels(p, CellRect(row, column));
            }
        }
    }
}

void DrawShine(Painter& p) {
    // The shine of a glossy sticker on the heart's left lobe.
    const Rect shine = CellRect(1, 1);
    p.FillRect({shine.x + 1.5f, shine.y + 1.5f, shine.width - 3.0f, shine.height - 3.0f},
               Paint::Solid(Theme::Lighter(Theme::HEART, 0.75f)));
}

void DrawSpeedLines(Painter& p, Rect falling) {
    const Paint streak = Paint::Solid(Color(1, 1, 1, 0.85f));
    const float above = falling.y + falling.height + 2.5f;
    for (const float x : {falling.x + 2.5f, falling.x + falling.width - 2.5f}) {
        p.Line({x, above}, {x, above + 4.0f}, 2.0f, streak);
    }
}

void DrawIcon(Painter& p, bool detailed) {
    const Rect falling = FallingPixel();
    Sticker()
        .Part(Sticker::RoundRect(TILE, TILE_RADIUS),
              Paint::Vertical(Theme::SECONDARY, TILE.y, Theme::BACKGROUND_TOP, TILE.y + TILE.height))
        .Detail([](Painter& q) {
            // A gloss over the tile's upper half, as on the game's raised controls.
            q.FillRoundedRect(
                {TILE.x + 5, TILE.y + TILE.height * 0.52f, TILE.width - 10, TILE.height * 0.43f},
                TILE_RADIUS - 5, Paint::Solid(Color(1, 1, 1, 0.18f)));
        })
        .Layer(PlacedPixels(detailed ? SEAM_ROUNDING : 0.0f),
               Paint::Shaded(Theme::HEART, TOP - CELL * 6, TOP))
        .Detail([detailed](Painter& q) {
            if (detailed) {
                DrawBevels(q);
            }
            DrawShine(q);
        })
        .Layer(Sticker::RoundRect(falling, SEAM_ROUNDING),
               Paint::Shaded(Theme::HEART, falling.y, falling.y + CELL))
        .Detail([detailed, falling](Painter& q) {
            if (detailed) {
                PixelBevels(q, falling);
                DrawSpeedLines(q, falling);
            }
        })
        .Render(p);
}

} // namespace

eng::TexturePtr AppIcon::Render(int size) {
    if (size < SIZES.front()) {
        eng::Log::Error("art.AppIcon", "cannot draw the icon at " + std::to_string(size) + " px");
        return nullptr;
    }
    const bool detailed = size >= DETAILED_SIZE;
    return Painter::Bake(size, size, static_cast<float>(size) / BOX,
                         [detailed](Painter& p) { DrawIcon(p, detailed); });
}

} // namespace art
