/*
 * Draws the interface's panels, buttons, bars, tiles and curtains in code and hands them out as
 * shared sprites. A public method typically describes its picture as an Art plus a drawing closure
 * and passes both to Make, which gets the texture through BakedArt, or from Painter directly for a
 * size known only at run time. Fixed pictures live in function-local statics, and those that vary
 * by kind or colour in maps filled through Cached. The maps are not locked, so calls belong on one
 * thread. Vertical positions count upwards from the bottom edge.
 */
#include "ui/art/UiSprites.h"

#include "engine/core/Log.h"
#include "ui/art/BakedArt.h"
#include "ui/art/Painter.h"
#include "ui/art/Sticker.h"
#include "ui/art/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace art {

using eng::Color;
using eng::Rect;
using eng::SpriteBorder;
using eng::SpritePtr;
using eng::Vector2;

namespace {

// The gloss fades downwards, from 42 percent white at its upper end to 6 percent at its lower end.
constexpr Color GLOSS_TOP = Color(1, 1, 1, 0.42f);
constexpr Color GLOSS_BOTTOM = Color(1, 1, 1, 0.06f);

// What Make needs to know about a picture besides its drawing. The size is in texture cells, and
// at the default of one pixel per unit a cell is also one design unit. The name of a baked picture
// must be its own, because it is what BakedArt is given to tell pictures apart.
struct Art {
    int width;
    int height;
    std::string name;
    SpriteBorder border{};
    float pixelsPerUnit = 1.0f;
    // False for a sprite made at run time to a size only the run knows: the package cannot hold it.
    bool baked = true;
};

SpritePtr Make(const Art& art, const std::function<void(Painter&)>& draw) {
    // Both branches take the same drawing, so a picture looks alike whether it is baked or painted
    // on the spot.
    eng::TexturePtr texture = art.baked ? BakedArt::Texture(art.name, art.width, art.height, 1.0f, draw)
                                        : Painter::Bake(art.width, art.height, 1.0f, draw);
    auto sprite = eng::Sprite::Create(std::move(texture), {0.5f, 0.5f}, art.pixelsPerUnit, art.border);
    sprite->name = art.name;
    return sprite;
}

// Caches one sprite per key for the run.
template <class Key>
SpritePtr Cached(std::map<Key, SpritePtr>& cache, const Key& key, const std::function<SpritePtr()>& make) {
    // The maker runs only when the key is missing, and its result then stays in the map, so later
    // calls return the same sprite without drawing.
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, make()).first;
    }
    return it->second;
}

struct ButtonStyle {
    Color color;
    std::string_view name;
    std::string_view roundName;
};

// Indexed by the value of E_Button, so the rows must keep the order of that enumeration. A row too
// many does not compile, but a missing one is silently filled with an empty style.
constexpr std::array<ButtonStyle, static_cast<size_t>(E_Button::COUNT)> BUTTONS{{
    {Theme::PRIMARY, "button_primary", "round_button_primary"},
    {Theme::SECONDARY, "button_secondary", "round_button_secondary"},
    {Theme::POSITIVE, "button_positive", "round_button_positive"},
    {Theme::WARNING, "button_warning", "round_button_warning"},
    {Theme::DISABLED, "button_disabled", "round_button_disabled"},
}};

// An unknown kind is drawn as a disabled button rather than refused: a screen still gets a button.
const ButtonStyle& Style(E_Button kind) {
    // The lower bound matters too, as a negative value cast to size_t would index far past the
    // table. Button and RoundButton look the style up only on a cache miss, so each of them logs a
    // given bad value once.
    if (static_cast<int>(kind) < 0 || kind >= E_Button::COUNT) {
        eng::Log::Error("art.UiSprites", "unknown button kind " + std::to_string(static_cast<int>(kind)));
        return BUTTONS[static_cast<size_t>(E_Button::Disabled)];
    }
    return BUTTONS[static_cast<size_t>(kind)];
}

// Packs the colour as red, green, blue, alpha from the highest byte down: 255, 107, 107, 255 gives
// 0xff6b6bff. Colours that come to the same four bytes share a key and therefore a sprite.
std::uint32_t Key(Color c) {
    const eng::Color32 b = eng::Color32::From(c);
    // Widened before shifting, since a byte is promoted to a signed int and 255 shifted by 24 does
    // not fit one.
    return (static_cast<std::uint32_t>(b.r) << 24) | (static_cast<std::uint32_t>(b.g) << 16) |
           (static_cast<std::uint32_t>(b.b) << 8) | b.a;
}

// One name per colour, so each colour's button is baked into a file of its own.
std::string ColumnButtonName(std::uint32_t key) {
    // Eight digits and the closing null; the zero padding below keeps names equally long, as in
    // column_button_ff6b6bff.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(key));
    return std::string("column_button_") + hex;
}

// A rounded slab: dark rim, a deeper lip along the bottom, a shaded face with a gloss on its upper half.
void DrawRaised(Painter& p, Color color, float width, float height, float radius, float lip) {
    constexpr float RIM = 3.0f;
    p.FillRoundedRect({0, 0, width, height}, radius, Paint::Solid(Theme::Darker(color, 0.45f)));
    // Taking the inset off the radius as well keeps the corners concentric and the rim evenly wide
    // round them.
    p.FillRoundedRect({RIM, RIM, width - 2 * RIM, height - 2 * RIM}, radius - RIM,
                      Paint::Solid(Theme::Darker(color, 0.22f)));
    // The face starts a lip higher than the layer beneath, which shows as the lip. For a 72 by 96
    // button with lip 8 the face is 66 by 82 at (3, 11), and the lip fills rows 3 to 11.
    const Rect face{RIM, RIM + lip, width - 2 * RIM, height - 2 * RIM - lip};
    p.FillRoundedRect(face, radius - RIM, Paint::Shaded(color, face.y, face.y + face.height));
    const float inset = 5.0f;
    // In the same example the gloss runs from row 52 to 88, five short of the face's top at 93.
    // The radius has to exceed 8, the rim and this inset together, for the gloss to keep rounded
    // corners.
    const Rect gloss{face.x + inset, face.y + face.height * 0.5f, face.width - 2 * inset,
                     face.height * 0.5f - inset};
    p.FillRoundedRect(gloss, radius - RIM - inset,
                      Paint::Vertical(GLOSS_BOTTOM, gloss.y, GLOSS_TOP, gloss.y + gloss.height));
    const float shineY = face.y + face.height - inset - 5.0f;
    p.Line({face.x + radius * 0.55f, shineY}, {face.x + radius * 0.55f + 9.0f, shineY}, 5.0f,
           Paint::Solid(Color(1, 1, 1, 0.75f)));
}

// Works out the border so that the corners and the small shine stay inside it. The closure refers
// to the parameters by reference, so it must have run by the time Make returns.
SpritePtr RaisedButton(Color color, int width, int height, float radius, float lip, std::string name) {
    const int side = static_cast<int>(radius) + 6;
    // The two vertical borders leave four rows between them: at height 96 they are 44 above and 48
    // below, so the free rows are 48 to 52. That is just under the gloss, which starts at 52, and
    // keeps its gradient out of the stretch.
    const int top = height / 2 - 4;
    const SpriteBorder border{side, height - top - 4, side, top};
    return Make({width, height, std::move(name), border}, [&](Painter& p) {
        DrawRaised(p, color, static_cast<float>(width), static_cast<float>(height), radius, lip);
    });
}

// The round counterpart of the slab: the face sits up inside the rim, leaving the lip showing below.
void DrawRound(Painter& p, Color color, float radius, float lip) {
    const Vector2 c{radius, radius};
    p.FillCircle(c, radius, Paint::Solid(Theme::Darker(color, 0.45f)));
    p.FillCircle(c, radius - 3, Paint::Solid(Theme::Darker(color, 0.22f)));
    // Raising the centre by half a lip and shrinking the radius by as much makes the face touch
    // the rim at the top and leave a full lip below. With radius 52 and lip 8 it is centred at 56
    // with radius 45, from row 11 to 101, inside a disc from 3 to 101.
    const Vector2 centre{radius, radius + lip * 0.5f};
    const float face = radius - 3 - lip * 0.5f;
    p.FillCircle(centre, face, Paint::Shaded(color, centre.y - face, centre.y + face));
    p.FillEllipse({radius, centre.y + face * 0.45f}, {face * 0.72f, face * 0.42f},
                  Paint::Vertical(GLOSS_BOTTOM, centre.y, GLOSS_TOP, centre.y + face));
    p.Arc(centre, face - 7, 5, 120, 150, Paint::Solid(Color(1, 1, 1, 0.75f)));
}

// The curtain's mosaic: rounded "pixels" on a grid, in diagonal bands of brightness with a few bright
// coloured tiles. Everything repeats every four cells, so any four-by-four block tiles seamlessly.
constexpr int MOSAIC_STEP = 32;
// Band brightness and the places of the coloured tiles repeat with this period; the colours
// themselves shift from block to block.
constexpr int MOSAIC_PERIOD = 4;

void DrawMosaic(Painter& p, int width, int height) {
    constexpr std::array<float, MOSAIC_PERIOD> BAND{0.07f, 0.13f, 0.20f, 0.13f};
    constexpr std::array<Color, 3> SPARKS{Theme::STAR, Theme::HEART, Color::FromHex(0x7FE3B0)};
    // Centred: a width that is not a whole number of steps leaves equal margins at both sides.
    const float left = static_cast<float>(width % MOSAIC_STEP) * 0.5f;
    // Rows run on until the height is covered, so the top one may be cut off, while columns are
    // drawn only where a whole cell fits. A width of 360 leaves 8 over, which gives a margin of 4
    // and 11 columns.
    for (int gy = 0; gy * MOSAIC_STEP < height; ++gy) {
        for (int gx = 0; left + static_cast<float>((gx + 1) * MOSAIC_STEP) <= static_cast<float>(width);
             ++gx) {
            const Rect square{left + static_cast<float>(gx * MOSAIC_STEP) + 4.0f, gy * MOSAIC_STEP + 4.0f,
                              MOSAIC_STEP - 8.0f, MOSAIC_STEP - 8.0f};
            const int u = gx % MOSAIC_PERIOD;
            const int v = gy % MOSAIC_PERIOD;
            // Two cells in each block of sixteen are coloured. Adding the block numbers to the
            // column varies the choice: in the first block column 1 takes the second colour and
            // column 3 the first, and one block to the right both move on by one.
            if ((u == 1 && v == 2) || (u == 3 && v == 0)) {
                const Color spark =
                    SPARKS[static_cast<size_t>((gx / MOSAIC_PERIOD + gy / MOSAIC_PERIOD + u) % 3)];
                p.FillRoundedRect(square, 6.0f, Paint::Solid(Theme::Darker(spark, 0.25f).WithAlpha(0.9f)));
                // Starting three cells higher leaves a strip of the darker tile showing as a lip.
                p.FillRoundedRect({square.x, square.y + 3, square.width, square.height - 3}, 6.0f,
                                  Paint::Shaded(spark, square.y, square.y + square.height));
                continue;
            }
            // Cells with equal column plus row share a brightness, which forms the diagonals:
            // column 1, row 1 gives index 2, the brightest at 0.20.
            const float alpha = BAND[static_cast<size_t>((u + v) % MOSAIC_PERIOD)];
            p.FillRoundedRect(square, 6.0f, Paint::Solid(Color(1, 1, 1, alpha)));
        }
    }
}

constexpr Color CURTAIN_TOP = Color::FromHex(0x9A74F0);
constexpr Color CURTAIN_BOTTOM = Color::FromHex(0x58B2F8);
constexpr Vector2 DESIGN_SCREEN{720, 1280};

// Half resolution: the pattern is soft and large, and a full-screen texture costs a quarter.
std::pair<int, int> CurtainCells(Vector2 size) {
    // Rounding up keeps odd sizes covered, so 721 becomes 361 cells, and the floor of 1 keeps a
    // zero or negative size from asking for an empty texture.
    return {std::max(1, static_cast<int>(std::ceil(size.x * 0.5f))),
            std::max(1, static_cast<int>(std::ceil(size.y * 0.5f)))};
}

SpritePtr MakeCurtain(Vector2 size, bool baked) {
    const auto [w, h] = CurtainCells(size);
    // Half a pixel per unit undoes the halving: 360 cells span 720 units. An unbaked curtain may
    // reuse the name, as Make then puts it on the sprite alone.
    return Make({w, h, "curtain", {}, 0.5f, baked}, [w, h](Painter& p) {
        p.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)},
                   Paint::Vertical(CURTAIN_BOTTOM, 0, CURTAIN_TOP, static_cast<float>(h)));
        DrawMosaic(p, w, h);
    });
}

} // namespace

SpritePtr UiSprites::Panel() {
    static const SpritePtr sprite = Make({100, 100, "panel", {40, 44, 40, 40}}, [](Painter& p) {
        p.FillRoundedRect({0, 0, 100, 100}, Theme::RADIUS_PANEL,
                          Paint::Solid(Theme::Darker(Theme::PANEL_BORDER, 0.3f)));
        p.FillRoundedRect({3, 3, 94, 94}, Theme::RADIUS_PANEL - 3, Paint::Solid(Theme::PANEL_BORDER));
        // The face leaves 11 cells of border colour below it, 6 at the sides and 3 above, which
        // gives the panel its heavy lower edge.
        const Rect face{9, 14, 82, 80};
        p.FillRoundedRect(
            face, Theme::RADIUS_PANEL - 8,
            Paint::Vertical(Theme::PANEL, face.y, Theme::Lighter(Theme::PANEL, 0.6f), face.y + face.height));
        // The highlight crosses the free columns 40 to 60 between the borders, so it lengthens
        // with the panel.
        p.Line({30, 89}, {70, 89}, 3.0f, Paint::Solid(Color(1, 1, 1, 0.8f)));
    });
    return sprite;
}

SpritePtr UiSprites::PanelInset() {
    static const SpritePtr sprite = Make({64, 64, "panel_inset", {24, 24, 24, 24}}, [](Painter& p) {
        p.FillRoundedRect({0, 0, 64, 64}, 18, Paint::Solid(Theme::Darker(Theme::PANEL_INSET, 0.2f)));
        p.FillRoundedRect({2, 2, 60, 60}, 16, Paint::Solid(Theme::Darker(Theme::PANEL_INSET, 0.1f)));
        // Stopping four cells short of the layer beneath leaves a darker strip along the top, so
        // the area looks sunken where a button's lip makes it look raised.
        p.FillRoundedRect({2, 2, 60, 56}, 16, Paint::Solid(Theme::PANEL_INSET));
    });
    return sprite;
}

SpritePtr UiSprites::Plate() {
    static const SpritePtr sprite = Make({64, 64, "plate", {26, 26, 26, 26}}, [](Painter& p) {
        p.FillRoundedRect({0, 0, 64, 64}, 22, Paint::Solid(Theme::DIM));
    });
    return sprite;
}

SpritePtr UiSprites::Ribbon() {
    // With no upper or lower border the ribbon is meant to grow in width only. The side borders of
    // 64 hold the tails and folds, which end at 48.
    static const SpritePtr sprite = Make({220, 84, "ribbon", {64, 0, 64, 0}}, [](Painter& p) {
        const Color red = Theme::WARNING;
        const Color fold = Theme::Darker(red, 0.5f);
        // The tails go first so that the band covers their inner ends. They start at 6 because
        // rounding of 1 and a rim of 4.5 reach out to 0.5, just inside the picture.
        Sticker()
            .Part(Sticker::Polygon({{6, 14}, {48, 14}, {48, 56}, {6, 56}, {20, 35}}, 1.0f),
                  Paint::Solid(Theme::Darker(red, 0.22f)))
            .Part(Sticker::Polygon({{214, 14}, {172, 14}, {172, 56}, {214, 56}, {200, 35}}, 1.0f),
                  Paint::Solid(Theme::Darker(red, 0.22f)))
            .Part(Sticker::RoundRect({30, 26, 160, 50}, 8), Paint::Shaded(red, 26, 76))
            .Detail([fold](Painter& q) {
                // Each dark triangle hangs from the band's lower edge at 26 down to the tail's at
                // 14, as the cloth folded behind it.
                q.FillPolygon(std::array<Vector2, 3>{Vector2{34, 26}, {48, 26}, {48, 14}},
                              Paint::Solid(fold));
                q.FillPolygon(std::array<Vector2, 3>{Vector2{186, 26}, {172, 26}, {172, 14}},
                              Paint::Solid(fold));
                q.Line({46, 68}, {174, 68}, 4.0f, Paint::Solid(Color(1, 1, 1, 0.45f)));
            })
            .Render(p);
    });
    return sprite;
}

SpritePtr UiSprites::Button(E_Button kind) {
    static std::map<E_Button, SpritePtr> cache;
    return Cached<E_Button>(cache, kind, [kind] {
        const ButtonStyle& style = Style(kind);
        // Two borders of 32 and 8 free columns make the width 72.
        return RaisedButton(style.color, 2 * (Theme::RADIUS_BUTTON + 6) + 8, Theme::BUTTON_HEIGHT,
                            Theme::RADIUS_BUTTON, Theme::BUTTON_LIP, std::string(style.name));
    });
}

SpritePtr UiSprites::ColumnButton(Color color) {
    static std::map<std::uint32_t, SpritePtr> cache;
    // Keyed by bytes rather than by the floating-point colour, and the same key names the baked
    // picture.
    const std::uint32_t key = Key(color);
    return Cached<std::uint32_t>(cache, key, [color, key] {
        return RaisedButton(color, Theme::COLUMN_BUTTON, Theme::COLUMN_BUTTON, 34.0f, 12.0f,
                            ColumnButtonName(key));
    });
}

SpritePtr UiSprites::RoundButton(E_Button kind) {
    static std::map<E_Button, SpritePtr> cache;
    return Cached<E_Button>(cache, kind, [kind] {
        const ButtonStyle& style = Style(kind);
        return Make({Theme::ROUND_BUTTON, Theme::ROUND_BUTTON, std::string(style.roundName)},
                    [&style](Painter& p) {
                        // Holding the style by reference is sound because Style returns a row of
                        // the constant table, which outlives the closure.
                        DrawRound(p, style.color, Theme::ROUND_BUTTON * 0.5f, Theme::BUTTON_LIP);
                    });
    });
}

SpritePtr UiSprites::Shadow() {
    static const SpritePtr sprite = Make({96, 96, "shadow", {40, 40, 40, 40}}, [](Painter& p) {
        // The 22 empty cells on each side give the soft edge room to fade out before the picture
        // ends.
        p.FillRoundedRect({22, 22, 52, 52}, 18, Paint::Solid(Theme::SHADOW.WithAlpha(0.38f)), 0.0f, 18.0f);
    });
    return sprite;
}

SpritePtr UiSprites::Curtain() {
    static const SpritePtr sprite = MakeCurtain(DESIGN_SCREEN, true);
    return sprite;
}

// Compares cell counts, not sizes, so 719 by 1279 still gets the shared curtain. Another shape is
// painted afresh on each call and not cached here, so a caller should keep the result.
SpritePtr UiSprites::Curtain(Vector2 size) {
    // The design screen's shape is the baked curtain; only another shape is painted, when it appears.
    return CurtainCells(size) == CurtainCells(DESIGN_SCREEN) ? Curtain() : MakeCurtain(size, false);
}

SpritePtr UiSprites::CurtainTile() {
    constexpr int SIZE = MOSAIC_STEP * MOSAIC_PERIOD;
    static const SpritePtr sprite = Make({SIZE, SIZE, "curtain_tile"}, [](Painter& p) {
        // One flat colour midway between the curtain's two, since a vertical gradient would show a
        // seam wherever copies of the tile meet.
        p.FillRect({0, 0, SIZE, SIZE}, Paint::Solid(Color::Lerp(CURTAIN_BOTTOM, CURTAIN_TOP, 0.5f)));
        DrawMosaic(p, SIZE, SIZE);
    });
    return sprite;
}

SpritePtr UiSprites::LoadingCell() {
    static const SpritePtr sprite = Make({40, 40, "loading_cell"}, [](Painter& p) {
        p.FillRoundedRect({0, 0, 40, 40}, 11, Paint::Solid(Color::FromHex(0xB4B4C0)));
        p.FillRoundedRect({2, 2, 36, 36}, 9, Paint::Solid(Color::FromHex(0xD4D4DC)));
        // Greys only, so the cell has no hue of its own; the face starts at row 6 and leaves a
        // four-cell lip.
        p.FillRoundedRect({2, 6, 36, 32}, 9,
                          Paint::Vertical(Color::FromHex(0xEDEDED), 6, Color::FromHex(0xFAFAFA), 38));
        p.Line({11, 31}, {17, 31}, 4, Paint::Solid(Color::White()));
    });
    return sprite;
}

// Places a cell of the 3 by 3 grid relative to its middle, rows counted from the top. Index 0
// gives (-46, 46) and index 5 gives (46, 0). The double remainder keeps column and row within 0 to
// 2 for an index outside the grid, so 9 lands on 0 again. Cells of 40 at steps of 46 leave gaps of
// 6.
Vector2 UiSprites::LoadingCellOffset(int index) {
    constexpr float STEP = 46.0f;
    const int column = ((index % 3) + 3) % 3;
    const int row = ((index / 3) % 3 + 3) % 3;
    return {static_cast<float>(column - 1) * STEP, static_cast<float>(1 - row) * STEP};
}

std::array<Color, 9> UiSprites::LoadingColors(int frame) {
    constexpr std::array<Color, 8> RAINBOW{
        Theme::WARNING,           Theme::PRIMARY,   Theme::STAR,   Theme::POSITIVE,
        Color::FromHex(0x3FD0C9), Theme::SECONDARY, Theme::ACCENT, Theme::HEART};
    // The outer cells clockwise from the top-left, as indices of the 3 × 3 grid.
    constexpr std::array<int, 8> RING{0, 1, 2, 5, 8, 7, 6, 3};
    std::array<Color, 9> colors;
    // The centre is not on the ring, so the loop below would leave it unset.
    colors[4] = Color::White();
    // Brings any frame, negative ones included, into 0 to 7, so the pattern repeats every eight
    // frames.
    const int shift = ((frame % 8) + 8) % 8;
    for (int k = 0; k < 8; ++k) {
        // Raising the frame moves the colours clockwise: at frame 0 the first colour is at the
        // top-left, at frame 1 in the top middle. Adding 8 before subtracting the shift keeps the
        // index from going negative.
        colors[static_cast<size_t>(RING[static_cast<size_t>(k)])] =
            RAINBOW[static_cast<size_t>((k + 8 - shift) % 8)];
    }
    return colors;
}

SpritePtr UiSprites::ProgressFrame() {
    static const SpritePtr sprite =
        Make({64, Theme::PROGRESS_HEIGHT, "progress_frame", {20, 18, 20, 18}}, [](Painter& p) {
            p.FillRoundedRect({0, 0, 64, 40}, 20, Paint::Solid(Theme::Darker(Theme::PANEL_BORDER, 0.4f)));
            p.FillRoundedRect({3, 3, 58, 34}, 17, Paint::Solid(Color::FromHex(0x4E3B63)));
            // Four cells shorter than the layer beneath, so a darker strip at the top makes the
            // groove look sunken, as in PanelInset.
            p.FillRoundedRect({3, 3, 58, 30}, 17, Paint::Solid(Color::FromHex(0x66527D)));
        });
    return sprite;
}

SpritePtr UiSprites::ProgressFill() {
    // The frame's height less a border above and below, 40 - 8 = 32, so the fill sits inside the
    // frame with 4 to spare on both sides.
    constexpr int H = Theme::PROGRESS_HEIGHT - 2 * Theme::BORDER;
    static const SpritePtr sprite = Make({48, H, "progress_fill", {16, 14, 16, 14}}, [](Painter& p) {
        const Color green = Theme::POSITIVE;
        p.FillRoundedRect({0, 0, 48, H}, H * 0.5f, Paint::Solid(Theme::Darker(green, 0.35f)));
        p.FillRoundedRect({2, 2, 44, H - 4}, H * 0.5f - 2, Paint::Shaded(green, 2, H - 2));
        // The gloss runs from 17.6 to 27.2, and the radius of 4.5 stays under half that height.
        p.FillRoundedRect({7, H * 0.55f, 34, H * 0.3f}, 4.5f,
                          Paint::Vertical(GLOSS_BOTTOM, H * 0.55f, GLOSS_TOP, H * 0.85f));
    });
    return sprite;
}

SpritePtr UiSprites::PlainRect() {
    // Built without Make, as a solid white texture needs neither drawing nor baking.
    static const SpritePtr sprite = [] {
        auto texture = std::make_shared<eng::Texture2D>(4, 4, eng::Color32{255, 255, 255, 255});
        auto s = eng::Sprite::Create(texture);
        s->name = "plain_rect";
        return s;
    }();
    return sprite;
}

SpritePtr UiSprites::Tile() {
    constexpr float S = Theme::TILE;
    static const SpritePtr sprite =
        Make({Theme::TILE, Theme::TILE, "tile", {44, 56, 44, 44}}, [](Painter& p) {
            p.FillRoundedRect({0, 0, S, S}, 26, Paint::Solid(Color::FromHex(0x9C9CAA)));
            p.FillRoundedRect({3, 3, S - 6, S - 6}, 23, Paint::Solid(Color::FromHex(0xC6C6D0)));
            // The face spans rows 14 to 165, leaving an 11-cell lip below and the 3-cell rim
            // above.
            p.FillRoundedRect({3, 14, S - 6, S - 17}, 23,
                              Paint::Vertical(Color::FromHex(0xE6E6E6), 14, Color::FromHex(0xF6F6F6), S - 3));
            p.FillRoundedRect(
                {12, S * 0.56f, S - 24, S * 0.36f}, 16,
                Paint::Vertical(Color(1, 1, 1, 0.1f), S * 0.56f, Color(1, 1, 1, 0.9f), S * 0.92f));
        });
    return sprite;
}

// Lists the pictures by name, and by asking for each one creates those not yet made; the rest come
// from the caches. Curtains of other sizes are left out, since they exist only for a size given at
// run time.
std::vector<UiSprites::Entry> UiSprites::All() {
    // Named by position, unlike the sprites themselves, whose names carry the colour. The list
    // must not be longer than Theme::COLUMN, which the loop below reads with the same index.
    constexpr std::array<std::string_view, 4> COLUMNS{"column_button_0", "column_button_1", "column_button_2",
                                                      "column_button_3"};
    std::vector<Entry> all{
        {"panel", Panel()}, {"panel_inset", PanelInset()}, {"plate", Plate(), true}, {"ribbon", Ribbon()}};
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        all.push_back({BUTTONS[i].name, Button(static_cast<E_Button>(i))});
        all.push_back({BUTTONS[i].roundName, RoundButton(static_cast<E_Button>(i))});
    }
    for (size_t i = 0; i < COLUMNS.size(); ++i) {
        all.push_back({COLUMNS[i], ColumnButton(Theme::COLUMN[i])});
    }
    all.insert(all.end(), {{"shadow", Shadow(), true},
                           {"curtain", Curtain()},
                           {"curtain_tile", CurtainTile()},
                           {"loading_cell", LoadingCell()},
                           {"progress_frame", ProgressFrame()},
                           {"progress_fill", ProgressFill()},
                           {"plain_rect", PlainRect()},
                           {"tile", Tile()}});
    return all;
}

} // namespace art
