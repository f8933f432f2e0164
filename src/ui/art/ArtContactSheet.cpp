/*
 * Draws one tall picture of the interface art, so that colours, surfaces, buttons, icons, skins
 * and screen mock-ups can be compared side by side. The section functions describe items, each a
 * size and a draw function, and nothing is painted while they run. Arrange places the items in
 * rows on panels, measuring down from the top, and so finds the sheet's height. Build then creates
 * the texture, flips the rectangles to the painter's upward y and runs the draw functions. In
 * those functions a larger y is therefore higher on the sheet.
 */
#include "ui/art/ArtContactSheet.h"

#include "ui/art/ButtonSkinCatalog.h"
#include "ui/art/Icons.h"
#include "ui/art/Painter.h"
#include "ui/art/SkinIcons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace art {

using eng::Color;
using eng::Rect;
using eng::Sprite;

namespace {

// MARGIN is kept around and between the panels, PADDING inside a panel's edge, and GAP between
// items and between rows.
constexpr float MARGIN = 32.0f;
constexpr float PADDING = 28.0f;
constexpr float GAP = 20.0f;

// One thing on the sheet: its size and how to draw it into the rectangle it is given.
struct Item {
    // Arrange reserves this size and the draw function receives a rectangle of exactly this size.
    // Nothing here clips the drawing, so a shadow may reach past it.
    float width;
    float height;
    std::function<void(Painter&, Rect)> draw;
};

// Items flow left to right in rows on one panel.
struct Section {
    std::vector<Item> items;
};

struct Placed {
    Rect rect; // y measured down from the top of the sheet
    // Not owned: it points into a section's item vector, so the sections must stay alive and
    // unchanged until the drawing is done.
    const Item* item;
};

struct Layout {
    std::vector<Rect> panels; // y down from the top
    std::vector<Placed> placed;
    float height = 0.0f;
};

// Stacks one panel per section and fills it row by row. x and y are positions inside the panel's
// padding and start again at zero for the next section, while top runs down the whole sheet.
Layout Arrange(const std::vector<Section>& sections) {
    Layout layout;
    // The usable row width is the sheet's width less 64 for the margins and 56 for the padding, so
    // WIDTH - 120.
    const float inner = ArtContactSheet::WIDTH - 2 * MARGIN - 2 * PADDING;
    float top = MARGIN;
    for (const Section& section : sections) {
        float x = 0.0f;
        float y = 0.0f;
        float rowHeight = 0.0f;
        for (const Item& item : section.items) {
            // The test on x keeps an item wider than a row from opening an empty row first: it is
            // placed at the row's start and the next item wraps. Swatches 64 wide start at 0, 84,
            // 168 and so on until one would cross the edge.
            if (x > 0.0f && x + item.width > inner) {
                x = 0.0f;
                y += rowHeight + GAP;
                rowHeight = 0.0f;
            }
            layout.placed.push_back(
                {{MARGIN + PADDING + x, top + PADDING + y, item.width, item.height}, &item});
            x += item.width + GAP;
            rowHeight = std::max(rowHeight, item.height);
        }
        // y is the start of the last row, so that row's height still has to be added. One row of
        // 64 gives a panel 120 high; a section without items gives one of 56.
        const float height = y + rowHeight + 2 * PADDING;
        layout.panels.push_back({MARGIN, top, ArtContactSheet::WIDTH - 2 * MARGIN, height});
        top += height + MARGIN;
    }
    // top already includes the margin below the last panel, so the sheet ends with the same border
    // as it begins.
    layout.height = top;
    return layout;
}

// A null sprite is skipped, which leaves a gap on the sheet while the rest is still drawn.
void DrawSprite(Painter& p, const eng::SpritePtr& sprite, Rect rect, Color tint = Color::White()) {
    if (sprite) {
        p.DrawSprite(*sprite, rect, tint);
    }
}

// Takes the amount off all four sides: a square of 64 inset by 3 becomes one of 58, moved by 3 in
// x and y.
Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// The result keeps the given size whatever the outer rectangle is: 42 in a square of 72 starts 15
// in from its edges.
Rect Centred(Rect r, float w, float h) {
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Raised things stand on the kit's soft shadow, dropped by the theme's offset.
void WithShadow(Painter& p, Rect r) {
    // The shadow picture is stretched past the thing by the softness on each side, so that its
    // blurred edge shows around it. Call this before drawing the thing itself, or the shadow
    // covers it.
    const float spread = Theme::SHADOW_SOFTNESS;
    DrawSprite(
        p, UiSprites::Shadow(),
        {r.x - spread, r.y - Theme::SHADOW_OFFSET - spread, r.width + 2 * spread, r.height + 2 * spread});
}

Item SpriteItem(eng::SpritePtr sprite, float w, float h, bool shadow = false, Color tint = Color::White()) {
    // The function runs long after SpriteItem has returned, so the sprite, the shadow flag and the
    // tint are captured by value.
    return {w, h, [=](Painter& p, Rect r) {
                if (shadow) {
                    WithShadow(p, r);
                }
                DrawSprite(p, sprite, r, tint);
            }};
}

// Draws the frame, then the fill inside its border. The fill has a smallest width but no largest,
// so callers must keep the fraction at or below 1; the highest passed in this code is 1.0.
void ProgressBar(Painter& p, Rect frame, float fill) {
    DrawSprite(p, UiSprites::ProgressFrame(), frame);
    const float inset = Theme::BORDER;
    const float full = frame.width - 2 * inset;
    const float height = frame.height - 2 * inset;
    // The fill never gets narrower than its round ends.
    const float width = std::max(height, full * fill);
    DrawSprite(p, UiSprites::ProgressFill(), {frame.x + inset, frame.y + inset, width, height});
}

Section Palette() {
    const std::vector<Color> colors{Theme::BACKGROUND_TOP, Theme::BACKGROUND_BOTTOM,
                                    Theme::PANEL,          Theme::PANEL_INSET,
                                    Theme::PANEL_BORDER,   Theme::PRIMARY,
                                    Theme::SECONDARY,      Theme::POSITIVE,
                                    Theme::WARNING,        Theme::DISABLED,
                                    Theme::COIN,           Theme::COIN_DARK,
                                    Theme::HEART,          Theme::STAR,
                                    Theme::ACCENT,         Theme::TEXT_DARK,
                                    Theme::TEXT_LIGHT,     Theme::INK,
                                    Theme::SHADOW,         Theme::DIM};
    Section s;
    for (const Color c : colors) {
        // The colour is captured by value because the list it comes from is gone when the swatch
        // is drawn.
        s.items.push_back({64, 64, [c](Painter& p, Rect r) {
                               p.FillRoundedRect(r, Theme::RADIUS_SMALL, Paint::Solid(Theme::INK));
                               // The corner radius shrinks by the same 3 as the rectangle, which
                               // keeps the dark rim equally wide around the corners.
                               p.FillRoundedRect(Inset(r, 3), Theme::RADIUS_SMALL - 3, Paint::Solid(c));
                           }});
    }
    for (const Color c : Theme::COLUMN) {
        s.items.push_back({64, 64, [c](Painter& p, Rect r) {
                               p.FillCircle(r.Center(), 32, Paint::Solid(Theme::INK));
                               // A radius of 32 fills the 64 square, and 29 on top of it leaves a
                               // rim of 3, matching the square swatches.
                               p.FillCircle(r.Center(), 29, Paint::Solid(c));
                           }});
    }
    return s;
}

Section Surfaces() {
    Section s;
    s.items.push_back({340, 220, [](Painter& p, Rect r) {
                           WithShadow(p, r);
                           DrawSprite(p, UiSprites::Panel(), r);
                           DrawSprite(p, UiSprites::PanelInset(), {r.x + 28, r.y + 28, r.width - 56, 90});
                           // The well is 90 high and starts at 28, so a coin of 64 is centred in
                           // it at 28 + 13 = 41.
                           DrawSprite(p, Icons::Get(E_Icon::Coin), {r.x + 40, r.y + 41, 64, 64});
                           ProgressBar(p, {r.x + 110, r.y + 53, 180, Theme::PROGRESS_HEIGHT}, 0.6f);
                       }});
    s.items.push_back(
        {380, 220, [](Painter& p, Rect r) {
             WithShadow(p, {r.x, r.y, r.width, r.height - 30});
             DrawSprite(p, UiSprites::Panel(), {r.x, r.y, r.width, r.height - 30});
             // The panel stops 30 below the item's top while the ribbon reaches up to it. The
             // ribbon, 84 high, thus covers the panel's upper 54 and stands 30 above its edge, as
             // a popup title does.
             DrawSprite(p, UiSprites::Ribbon(), {r.x + 20, r.y + r.height - 84, r.width - 40, 84});
         }});
    s.items.push_back(SpriteItem(UiSprites::Ribbon(), 220, 84));
    s.items.push_back({180, 180, [](Painter& p, Rect r) {
                           DrawSprite(p, UiSprites::Plate(), r);
                           const auto colors = UiSprites::LoadingColors(0);
                           for (int i = 0; i < 9; ++i) {
                               const eng::Vector2 o = UiSprites::LoadingCellOffset(i);
                               const eng::Vector2 c = r.Center() + o;
                               // The offset gives the cell's centre, so half of its 40 is
                               // subtracted to get the corner.
                               DrawSprite(p, UiSprites::LoadingCell(), {c.x - 20, c.y - 20, 40, 40},
                                          colors[static_cast<size_t>(i)]);
                           }
                       }});
    s.items.push_back(SpriteItem(UiSprites::PlainRect(), 60, 60, false, Theme::ACCENT));
    return s;
}

Section Buttons() {
    Section s;
    // Running up to COUNT shows a kind added before it without a change here.
    for (int i = 0; i < static_cast<int>(E_Button::COUNT); ++i) {
        s.items.push_back(
            SpriteItem(UiSprites::Button(static_cast<E_Button>(i)), 250, Theme::BUTTON_HEIGHT, true));
    }
    s.items.push_back(
        SpriteItem(UiSprites::Button(E_Button::Primary), 170, Theme::BUTTON_HEIGHT_SMALL, true));
    const std::vector<std::pair<E_Button, E_Icon>> round{
        {E_Button::Positive, E_Icon::Play}, {E_Button::Secondary, E_Icon::Pause},
        {E_Button::Warning, E_Icon::Close}, {E_Button::Primary, E_Icon::Gear},
        {E_Button::Positive, E_Icon::Plus}, {E_Button::Disabled, E_Icon::Lock}};
    for (const auto& [kind, icon] : round) {
        s.items.push_back(
            {Theme::ROUND_BUTTON, Theme::ROUND_BUTTON, [kind, icon](Painter& p, Rect r) {
                 WithShadow(p, Inset(r, 6));
                 DrawSprite(p, UiSprites::RoundButton(kind), r);
                 // Raising the rectangle by 4 before centring puts the icon 4 above the middle of
                 // the round button.
                 DrawSprite(p, Icons::Get(icon), Centred({r.x, r.y + 4, r.width, r.height}, 60, 60));
             }});
    }
    s.items.push_back({250, Theme::BUTTON_HEIGHT, [](Painter& p, Rect r) {
                           WithShadow(p, r);
                           DrawSprite(p, UiSprites::Button(E_Button::Positive), r);
                           DrawSprite(p, Icons::Get(E_Icon::Ad), {r.x + 16, r.y + 16, 64, 64});
                           DrawSprite(p, Icons::Get(E_Icon::Play), {r.x + 150, r.y + 20, 56, 56});
                       }});
    for (int i = 0; i < 4; ++i) {
        s.items.push_back(SpriteItem(UiSprites::ColumnButton(Theme::COLUMN[static_cast<size_t>(i)]),
                                     Theme::COLUMN_BUTTON, Theme::COLUMN_BUTTON, true));
    }
    return s;
}

Section Tiles() {
    Section s;
    const std::vector<Color> tints{Color::FromHex(0xE84B4B), Color::FromHex(0x3A8DDE),
                                   Color::FromHex(0xF7D046), Color::FromHex(0x222222),
                                   Color::White(),           Color::FromHex(0x6BC96B)};
    // One tile sprite serves all these colours through the tint, so the row shows how its shading
    // holds up from dark to white.
    for (const Color c : tints) {
        s.items.push_back(SpriteItem(UiSprites::Tile(), Theme::TILE, Theme::TILE, false, c));
    }
    // The item is 40 larger than a tile, and insetting by 20 brings the tile back to its normal
    // size with the selection frame around it.
    s.items.push_back({Theme::TILE + 40, Theme::TILE + 40, [](Painter& p, Rect r) {
                           DrawSprite(p, UiSprites::Tile(), Inset(r, 20), Color::FromHex(0x9B6BF2));
                           DrawSprite(p, Icons::Get(E_Icon::SelectionFrame), r);
                       }});
    s.items.push_back({300, 3 * Theme::PROGRESS_HEIGHT + 2 * GAP, [](Painter& p, Rect r) {
                           for (int i = 0; i < 3; ++i) {
                               const Rect bar{r.x, r.y + i * (Theme::PROGRESS_HEIGHT + GAP), r.width,
                                              Theme::PROGRESS_HEIGHT};
                               // The three fills are 0.15, 0.575 and 1.0. As y grows upwards, the
                               // emptiest bar is at the bottom.
                               ProgressBar(p, bar, 0.15f + 0.425f * static_cast<float>(i));
                           }
                       }});
    return s;
}

// A reward popup: ribbon title, the badge, rewards in a well, close, retry and OK.
void PopupMock(Painter& p, Rect r) {
    // The panel is smaller than the item to leave 20 on the right and 36 at the top for the close
    // button and the ribbon. At 460 by 400 it is 440 by 364.
    const Rect panel{r.x, r.y, r.width - 20, r.height - 36};
    WithShadow(p, panel);
    DrawSprite(p, UiSprites::Panel(), panel);
    DrawSprite(p, UiSprites::Ribbon(), {panel.x + 50, r.y + r.height - 84, panel.width - 100, 84});
    // In the 400 high item the badge spans 200 to 300, between the well's top at 198 and the
    // ribbon's bottom at 316.
    DrawSprite(p, Icons::Get(E_Icon::LevelClear), {panel.x + panel.width * 0.5f - 50, r.y + 200, 100, 100});
    const Rect well{panel.x + 40, r.y + 118, panel.width - 80, 80};
    DrawSprite(p, UiSprites::PanelInset(), well);
    for (int i = 0; i < 3; ++i) {
        // With a well 360 wide the coins start at 40, 150 and 260, and the last ends at 320, so 40
        // stays free on both sides.
        DrawSprite(p, Icons::Get(E_Icon::Coin),
                   {well.x + 40 + 110.0f * static_cast<float>(i), well.y + 10, 60, 60});
    }
    const std::array<std::pair<E_Button, E_Icon>, 2> buttons{
        {{E_Button::Secondary, E_Icon::Retry}, {E_Button::Positive, E_Icon::Check}}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // 242 is a button's width of 170 plus a margin of 36 on both sides. In a panel of 440 the
        // second button starts at 36 + 198 = 234 and ends at 404, again 36 from the edge.
        const Rect button{panel.x + 36 + (panel.width - 242) * static_cast<float>(i), r.y + 28, 170,
                          Theme::BUTTON_HEIGHT_SMALL};
        DrawSprite(p, UiSprites::Button(buttons[i].first), button);
        // The 61 centres an icon of 48 in the button's 170.
        DrawSprite(p, Icons::Get(buttons[i].second), {button.x + 61, button.y + 16, 48, 48});
    }
    // The button is 72 wide but starts 56 before the panel's right edge, so it hangs 16 over it;
    // at this height it also stands 8 above the panel.
    const Rect close{panel.x + panel.width - 56, r.y + r.height - 100, 72, 72};
    DrawSprite(p, UiSprites::RoundButton(E_Button::Warning), close);
    DrawSprite(p, Icons::Get(E_Icon::Close), Centred({close.x, close.y + 3, 72, 72}, 42, 42));
}

// The goods bar: hearts and coins in dark pills, each with its way to the shop.
void GoodsBarMock(Painter& p, Rect r) {
    for (int i = 0; i < 2; ++i) {
        // The extra 20 leaves room for the goods icon, which starts 20 left of its pill. The pills
        // span 20 to 240 and 270 to 490 of the 500 wide item.
        const Rect pill{r.x + 250.0f * static_cast<float>(i) + 20, r.y + 18, 220, 60};
        DrawSprite(p, UiSprites::Plate(), pill);
        DrawSprite(p, Icons::Get(i == 0 ? E_Icon::Heart : E_Icon::Coin), {pill.x - 20, pill.y - 10, 80, 80});
        // A button of 52 in a pill of 60 leaves 4 above and below, and the 56 leaves the same 4 at
        // the right end.
        const Rect plus{pill.x + pill.width - 56, pill.y + 4, 52, 52};
        DrawSprite(p, UiSprites::RoundButton(E_Button::Positive), plus);
        DrawSprite(p, Icons::Get(E_Icon::Plus), Centred({plus.x, plus.y + 2, 52, 52}, 30, 30));
    }
}

// The tile game at two thirds of its size: tiles in their columns over the fruit skin's buttons.
void TileGameMock(Painter& p, Rect r) {
    constexpr float SCALE = 480.0f / 720.0f;
    // Column centres at full size, measured from the middle of the screen. Scaled by two thirds,
    // -270 becomes -180, which is 60 from the left edge of the 480 wide mock-up.
    constexpr std::array<float, 4> COLUMN_X{-270, -90, 90, 270};
    p.FillRoundedRect(r, Theme::RADIUS_PANEL,
                      Paint::Vertical(Theme::BACKGROUND_BOTTOM, r.y, Theme::BACKGROUND_TOP, r.y + r.height));
    const float cx = r.x + r.width * 0.5f;
    // Each pair is the tile's column index and its tint, listed from the lowest tile up.
    const std::array<std::pair<size_t, Color>, 3> tiles{
        {{1, Color::FromHex(0xE84B4B)}, {3, Color::FromHex(0x3A8DDE)}, {0, Color::FromHex(0xF7D046)}}};
    const float tile = Theme::TILE * SCALE;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The full-size row step of 180 becomes 120 here, so the tiles start 150, 270 and 390
        // above the bottom.
        const float y = r.y + 150 + 180.0f * SCALE * static_cast<float>(i);
        DrawSprite(p, UiSprites::Tile(), {cx + COLUMN_X[tiles[i].first] * SCALE - tile * 0.5f, y, tile, tile},
                   tiles[i].second);
    }
    const float button = Theme::COLUMN_BUTTON * SCALE;
    for (size_t c = 0; c < COLUMN_X.size(); ++c) {
        const Rect b{cx + COLUMN_X[c] * SCALE - button * 0.5f, r.y + 16, button, button};
        WithShadow(p, Inset(b, 4));
        // The button is composed at a whole pixel size, so the cast drops any fraction; the sprite
        // is then drawn into the exact rectangle.
        DrawSprite(p, ButtonSkinCatalog::ComposeButton(1, static_cast<int>(c), static_cast<int>(button)), b);
    }
    // Drawn after the buttons so that the hand lies over the one in the second column.
    DrawSprite(p, Icons::Get(E_Icon::Hand), {cx + COLUMN_X[1] * SCALE + 6, r.y + 4, 72, 72});
    const Rect pause{r.x + 16, r.y + r.height - 80, 64, 64};
    DrawSprite(p, UiSprites::RoundButton(E_Button::Secondary), pause);
    DrawSprite(p, Icons::Get(E_Icon::Pause), Centred({pause.x, pause.y + 2, 64, 64}, 36, 36));
    ProgressBar(p, {r.x + 100, r.y + r.height - 64, r.width - 130, Theme::PROGRESS_HEIGHT}, 0.62f);
}

// Whole pieces of screens, to judge whether the kit holds together.
Section Mockups() {
    // The mock-ups use fixed offsets that suit these sizes, so a change here means checking the
    // numbers in their draw functions too.
    return {{{460, 400, PopupMock}, {480, 600, TileGameMock}, {500, 96, GoodsBarMock}}};
}

Section IconsAt(float size) {
    Section s;
    for (int i = 0; i < static_cast<int>(E_Icon::COUNT); ++i) {
        s.items.push_back(SpriteItem(Icons::Get(static_cast<E_Icon>(i)), size, size));
    }
    return s;
}

// One skin: its cell picture, the same locked (tinted as the skin screen tints it, with a lock), its four
// column buttons and its particle colour.
Item SkinItem(const SkinArt& skin) {
    constexpr float THUMB = 120.0f;
    constexpr float BUTTON = 100.0f;
    constexpr float STEP = 8.0f;
    const float width = 2 * THUMB + 4 * (BUTTON + STEP) + 40 + 2 * STEP;
    // The skin is captured by reference, so the catalog's entries must stay where they are until
    // Build has run the draw functions.
    return {width, THUMB, [&skin](Painter& p, Rect r) {
                DrawSprite(p, skin.Thumb(), {r.x, r.y, THUMB, THUMB});
                float x = r.x + THUMB + STEP;
                // 30 out of 255 is about 0.12 per colour channel at full opacity, so the picture
                // turns very dark but stays solid.
                DrawSprite(p, skin.Thumb(), {x, r.y, THUMB, THUMB},
                           Color(30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1));
                DrawSprite(p, Icons::Get(E_Icon::Lock), {x + 30, r.y + 30, 60, 60});
                x += THUMB + 2 * STEP;
                for (int column = 0; column < 4; ++column) {
                    // A button of 100 beside a picture of 120 is moved up by 10 to share its
                    // middle line.
                    const Rect button{x, r.y + (THUMB - BUTTON) * 0.5f, BUTTON, BUTTON};
                    WithShadow(p, Inset(button, 4));
                    DrawSprite(p, ButtonSkinCatalog::ComposeButton(skin.id, column, static_cast<int>(BUTTON)),
                               button);
                    x += BUTTON + STEP;
                }
                // x has moved past the last button by now, so the dot follows the row of buttons,
                // level with the middle of the pictures.
                const eng::Vector2 dot{x + 18, r.y + THUMB * 0.5f};
                p.FillCircle(dot, 18, Paint::Solid(Theme::INK));
                p.FillCircle(dot, 15, Paint::Solid(skin.particleColor));
            }};
}

Section Skins() {
    Section s;
    for (const SkinArt& skin : ButtonSkinCatalog::All()) {
        s.items.push_back(SkinItem(skin));
    }
    return s;
}

Section SkinPictures() {
    Section s;
    for (int i = 0; i < static_cast<int>(E_SkinIcon::COUNT); ++i) {
        s.items.push_back(SpriteItem(SkinIcons::Get(static_cast<E_SkinIcon>(i)), 128, 128));
    }
    return s;
}

Section Curtain() {
    Section s;
    s.items.push_back(SpriteItem(UiSprites::Curtain(), 270, 480));
    s.items.push_back({192, 192, [](Painter& p, Rect r) {
                           // The remainder picks the column and the whole-number division the row,
                           // giving corners at (0,0), (96,0), (0,96) and (96,96). Four copies edge
                           // to edge show how the tile's borders meet when it repeats.
                           for (int i = 0; i < 4; ++i) {
                               DrawSprite(p, UiSprites::CurtainTile(),
                                          {r.x + 96.0f * (i % 2), r.y + 96.0f * (i / 2), 96, 96});
                           }
                       }});
    // Four steps in a row make the movement of the loading pattern visible in a still picture.
    for (int frame = 0; frame < 4; ++frame) {
        s.items.push_back({170, 170, [frame](Painter& p, Rect r) {
                               DrawSprite(p, UiSprites::Plate(), r);
                               const auto colors = UiSprites::LoadingColors(frame);
                               for (int i = 0; i < 9; ++i) {
                                   const eng::Vector2 c = r.Center() + UiSprites::LoadingCellOffset(i);
                                   DrawSprite(p, UiSprites::LoadingCell(), {c.x - 20, c.y - 20, 40, 40},
                                              colors[static_cast<size_t>(i)]);
                               }
                           }});
    }
    return s;
}

} // namespace

eng::TexturePtr ArtContactSheet::Build() {
    // The list's order is the order of the panels from top to bottom. It is kept in a local
    // variable because the layout points into its items until the last one is drawn.
    const std::vector<Section> sections{
        Mockups(),   Palette(),      Surfaces(), Buttons(), Tiles(), IconsAt(Theme::ICON),
        IconsAt(64), SkinPictures(), Skins(),    Curtain()};
    // The layout must be known before the texture is made, since it decides the height.
    const Layout layout = Arrange(sections);
    const int height = static_cast<int>(layout.height);
    auto sheet = std::make_shared<eng::Texture2D>(WIDTH, height);
    Painter p(*sheet);
    p.FillRect(
        {0, 0, WIDTH, static_cast<float>(height)},
        Paint::Vertical(Theme::BACKGROUND_BOTTOM, 0, Theme::BACKGROUND_TOP, static_cast<float>(height)));
    // Turns a distance from the top into one from the bottom. On a sheet 1000 high, a panel 100
    // high at 32 from the top gets y = 868.
    auto flip = [height](Rect r) { return Rect{r.x, height - r.y - r.height, r.width, r.height}; };
    // The panels are painted before the items, which would otherwise disappear under them.
    for (const Rect& panel : layout.panels) {
        WithShadow(p, flip(panel));
        DrawSprite(p, UiSprites::Panel(), flip(panel));
    }
    for (const Placed& placed : layout.placed) {
        placed.item->draw(p, flip(placed.rect));
    }
    sheet->Apply();
    return sheet;
}

} // namespace art
