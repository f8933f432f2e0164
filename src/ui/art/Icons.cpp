/*
 * Draws the kit's icons as layered vector shapes in a 100-unit square and wraps them as sprites. A
 * table indexed by E_Icon pairs a name with a drawing function. Get goes through SpriteCache to
 * KitCopy, which takes its texture from BakedArt, while Render paints directly with Painter::Bake.
 * Both paths check their input with CanDraw and finish in Dress, so an icon's pivot, border and
 * name are the same whichever way its texture was made.
 */
#include "ui/art/Icons.h"

#include "ui/art/SpriteCache.h"

#include "engine/core/Log.h"
#include "ui/art/BakedArt.h"
#include "ui/art/Shapes.h"
#include "ui/art/Sticker.h"
#include "ui/art/Theme.h"

#include <array>
#include <cmath>
#include <string>

namespace art {

using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Icons are drawn in a 100-unit box, y up, and scaled to the texture.
constexpr float BOX = 100.0f;
constexpr Color WHITE = Color::White();
constexpr Color METAL = Color::FromHex(0xAEB9CC);
constexpr Color CREAM = Color::FromHex(0xFFF3DC);
constexpr Color WOOD = Color::FromHex(0xF2C48D);
constexpr Color SKIN = Color::FromHex(0xFFE2C6);

Paint Solid(Color c) {
    return Paint::Solid(c);
}

// Callers pass roughly the bottom and top of the shape being filled, so the shading spans it. The
// lock's body, for example, starts at y 12 with height 46 and is shaded from 12 to 58. Moving a
// shape means moving these two numbers with it.
Paint Shade(Color c, float y0, float y1) {
    return Paint::Shaded(c, y0, y1);
}

// White glyphs read on any button colour; a faint cool shade keeps them from looking flat.
Paint Glyph() {
    return Paint::Vertical(Color::FromHex(0xE4ECF7), 15.0f, WHITE, 70.0f);
}

void Heart(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon(Shapes::Heart({50, 50}, 82)), Shade(Theme::HEART, 14, 86))
        .Detail([](Painter& q) {
            q.Arc({31, 63}, 11, 5.5f, 105, 165, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Detail([](Painter& q) {
            q.FillCircle({23, 54}, 3.0f, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Render(p);
}

// Two discs of the same radius 39 are offset by 7 units: the dark one is centred at y 45 and the
// bright one at y 52. The dark disc shows as a crescent along the bottom and gives the coin its
// thickness.
void Coin(Painter& p) {
    Sticker()
        .Part(Sticker::Circle({50, 45}, 39), Solid(Theme::COIN_DARK))
        .Part(Sticker::Circle({50, 52}, 39), Shade(Theme::COIN, 14, 90))
        .Detail([](Painter& q) {
            q.Ring({50, 52}, 29, 4.0f, Solid(Theme::Lighter(Theme::COIN_DARK, 0.15f)));
            q.FillPolygon(Shapes::Star({50, 51}, 17, 7.5f, 5), Solid(Theme::Lighter(Theme::COIN_DARK, 0.1f)),
                          1.5f);
            q.Arc({50, 52}, 33, 4.0f, 110, 160, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Render(p);
}

// The antenna rods end at (35, 89) and (65, 89), and the two knobs are centred on the same points,
// so the pairs must move together.
void Ad(Painter& p) {
    const Paint letters = Sticker::Ink();
    Sticker()
        .Part(Sticker::Capsule({50, 72}, {35, 89}, 3.5f), Solid(Theme::Darker(Theme::ACCENT, 0.2f)))
        .Part(Sticker::Capsule({50, 72}, {65, 89}, 3.5f), Solid(Theme::Darker(Theme::ACCENT, 0.2f)))
        .Part(Sticker::RoundRect({12, 16, 76, 60}, 15), Shade(Theme::ACCENT, 16, 76))
        .Detail([letters](Painter& q) {
            q.FillRoundedRect({21, 24, 58, 44}, 9, Paint::Vertical(Color::FromHex(0xEDE4FF), 24, WHITE, 68));
            q.Line({28, 31}, {36.5f, 61}, 6, letters);
            q.Line({36.5f, 61}, {45, 31}, 6, letters);
            q.Line({31.5f, 41}, {41.5f, 41}, 5, letters);
            q.Line({53, 31}, {53, 61}, 6, letters);
            q.Line({53, 61}, {58, 61}, 6, letters);
            q.Line({53, 31}, {58, 31}, 6, letters);
            // The bowl of the D has radius 15 around y 46, so it meets the two short strokes at y
            // 31 and y 61 and closes the letter.
            q.Arc({58, 46}, 15, 6, -90, 90, letters);
        })
        .Layer(Sticker::Circle({35, 89}, 4.5f), Solid(Theme::COIN))
        .Layer(Sticker::Circle({65, 89}, 4.5f), Solid(Theme::COIN))
        .Render(p);
}

void Lock(Painter& p) {
    // The arc of radius 18 around x 50 ends at x 32 and x 68, exactly where the two straight legs
    // begin. The legs run down to y 48 while the body reaches up to y 58, so the body hides their
    // lower ends.
    const Sticker::Shape shackle =
        Sticker::Union({Sticker::ArcStroke({50, 60}, 18, 9, 0, 180), Sticker::Capsule({32, 60}, {32, 48}, 9),
                        Sticker::Capsule({68, 60}, {68, 48}, 9)});
    Sticker()
        .Part(shackle, Shade(METAL, 48, 82))
        .Layer(Sticker::RoundRect({18, 12, 64, 46}, 12), Shade(Theme::COIN, 12, 58))
        .Detail([](Painter& q) {
            q.FillCircle({50, 39}, 7, Sticker::Ink());
            q.FillPolygon(std::array<Vector2, 4>{Vector2{46.5f, 37}, {53.5f, 37}, {55.5f, 22}, {44.5f, 22}},
                          Sticker::Ink(), 1.0f);
            q.Line({26, 50}, {38, 50}, 4, Solid(Color(1, 1, 1, 0.7f)));
            q.Arc({50, 60}, 18, 3, 125, 160, Solid(Color(1, 1, 1, 0.7f)));
        })
        .Render(p);
}

void Star(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon(Shapes::Star({50, 50}, 42, 20, 5), 3.0f), Shade(Theme::STAR, 14, 90))
        .Detail([](Painter& q) {
            q.FillPolygon(Shapes::Star({50, 50}, 20, 10, 5), Solid(Theme::Lighter(Theme::STAR, 0.35f)), 1.0f);
            q.Line({38, 66}, {44, 78}, 4.5f, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Render(p);
}

// Emits four points per tooth: base, tip, tip, base. With 8 teeth the step is 45 degrees, so a
// tooth spans 13.5 degrees to either side of its middle at the inner radius and 7.65 at the outer
// one, which leaves an 18 degree gap between neighbouring bases.
std::vector<Vector2> GearOutline(Vector2 centre, float outer, float inner, int teeth) {
    std::vector<Vector2> points;
    const float step = 360.0f / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = step * static_cast<float>(i);
        points.push_back(Shapes::OnCircle(centre, inner, a - step * 0.30f));
        points.push_back(Shapes::OnCircle(centre, outer, a - step * 0.17f));
        points.push_back(Shapes::OnCircle(centre, outer, a + step * 0.17f));
        points.push_back(Shapes::OnCircle(centre, inner, a + step * 0.30f));
    }
    return points;
}

void Gear(Painter& p) {
    const Vector2 c{50, 50};
    // The disc has the outline's inner radius, 31. Between two teeth the outline runs as a
    // straight chord slightly inside that circle, and the disc rounds those gaps out.
    Sticker()
        .Part(Sticker::Polygon(GearOutline(c, 40, 31, 8), 1.5f), Shade(METAL, 12, 88))
        .Part(Sticker::Circle(c, 31), Shade(METAL, 12, 88))
        .Detail([c](Painter& q) {
            q.Ring(c, 22, 4, Solid(Theme::Darker(METAL, 0.15f)));
            // Erase mode cuts the axle hole through what is already painted. The mode must go back
            // to Over before the ring is drawn, or the ring would erase as well. The ring's radius
            // is the hole's 11 plus half the rim width, which puts the rim just outside the hole.
            q.SetBlend(Painter::E_Blend::Erase);
            q.FillCircle(c, 11, Solid(WHITE));
            q.SetBlend(Painter::E_Blend::Over);
            q.Ring(c, 11 + Sticker::RIM * 0.5f, Sticker::RIM, Sticker::Ink());
            q.Arc(c, 27, 3.5f, 115, 155, Solid(Color(1, 1, 1, 0.7f)));
        })
        .Render(p);
}

// The handle's arc of radius 15 around x 50 comes down at x 35 and x 65, the same positions as the
// two eyelets in the detail, so changing one means changing the other.
void Shop(Painter& p) {
    Sticker()
        .Part(Sticker::ArcStroke({50, 62}, 15, 6, 0, 180), Shade(Theme::Darker(Theme::PRIMARY, 0.2f), 60, 80))
        .Part(Sticker::Polygon({{17, 13}, {83, 13}, {77, 64}, {23, 64}}, 4.0f), Shade(Theme::PRIMARY, 10, 68))
        .Detail([](Painter& q) {
            q.FillRect({21, 55, 58, 9}, Solid(Theme::Lighter(Theme::PRIMARY, 0.3f)));
            q.FillCircle({35, 58}, 3.2f, Sticker::Ink());
            q.FillCircle({65, 58}, 3.2f, Sticker::Ink());
            q.FillPolygon(Shapes::Heart({50, 34}, 26), Solid(WHITE), 0.5f);
        })
        .Render(p);
}

void Palette(Painter& p) {
    const Vector2 hole{63, 34};
    Sticker()
        .Part(Sticker::Ellipse({47, 50}, {39, 33}), Shade(WOOD, 16, 84))
        .Detail([hole](Painter& q) {
            // The thumb hole is cut the same way as the gear's: erase, return to Over, then ink
            // the edge. The paint dots follow the switch back because they must add colour.
            q.SetBlend(Painter::E_Blend::Erase);
            q.FillCircle(hole, 7, Solid(WHITE));
            q.SetBlend(Painter::E_Blend::Over);
            q.Ring(hole, 7 + Sticker::RIM * 0.5f, Sticker::RIM, Sticker::Ink());
            const std::array<std::pair<Vector2, Color>, 4> dots{{{{27, 56}, Theme::WARNING},
                                                                 {{40, 70}, Theme::STAR},
                                                                 {{58, 69}, Theme::POSITIVE},
                                                                 {{27, 38}, Theme::SECONDARY}}};
            for (const auto& [centre, color] : dots) {
                // The dots are painted inside a detail, so their outline is made by hand: an ink
                // disc of radius 7.5 under a colour disc of radius 5 leaves a 2.5 unit edge.
                q.FillCircle(centre, 7.5f, Sticker::Ink());
                q.FillCircle(centre, 5.0f, Shade(color, centre.y - 5, centre.y + 5));
            }
        })
        .Layer(Sticker::Capsule({66, 47}, {90, 85}, 7), Shade(Theme::WARNING, 45, 85))
        .Layer(Sticker::Capsule({58, 35}, {64, 44}, 9), Solid(METAL))
        .Layer(Sticker::Polygon({{50, 22}, {58, 32}, {62, 37}, {53, 40}}, 2.5f), Solid(Theme::ACCENT))
        .Render(p);
}

void Cloud(Painter& p) {
    Sticker()
        .Part(Sticker::Cloud({48, 46}, 1.15f), Paint::Vertical(Color::FromHex(0xCFE6FA), 26, WHITE, 70))
        .Detail([](Painter& q) {
            q.Arc({52, 56}, 17, 4.5f, 110, 160, Solid(WHITE));
        })
        .Render(p);
}

void Globe(Painter& p) {
    const Vector2 c{50, 50};
    Sticker()
        .Part(Sticker::Circle(c, 40), Shade(Theme::SECONDARY, 10, 90))
        .Detail([c](Painter& q) {
            const Paint line = Solid(Color(1, 1, 1, 0.9f));
            q.StrokeEllipse(c, {16, 40}, 4.0f, line);
            q.Line({50, 11}, {50, 89}, 4.0f, line);
            q.Line({11, 50}, {89, 50}, 4.0f, line);
            const float chord = std::sqrt(40.0f * 40.0f - 21.0f * 21.0f);
            q.Line({50 - chord, 71}, {50 + chord, 71}, 4.0f, line);
            q.Line({50 - chord, 29}, {50 + chord, 29}, 4.0f, line);
        })
        .Render(p);
}

// Shared by SoundOn and SoundOff, so the speaker stays in place when one icon replaces the other.
// The box reaches x 34 and the cone starts at x 28, an overlap that joins them without a seam.
Sticker::Shape Speaker() {
    return Sticker::Union({Sticker::RoundRect({12, 36, 22, 28}, 4),
                           Sticker::Polygon({{28, 36}, {28, 64}, {50, 82}, {50, 18}}, 2.5f)});
}

void SoundOn(Painter& p) {
    // Both waves are centred on (50, 50), the middle of the cone's wide edge, and open 45 degrees
    // to either side, so they appear to spread from the speaker.
    Sticker()
        .Part(Speaker(), Glyph())
        .Part(Sticker::ArcStroke({50, 50}, 15, 6, -45, 45), Glyph())
        .Part(Sticker::ArcStroke({50, 50}, 29, 6, -45, 45), Glyph())
        .Render(p);
}

void SoundOff(Painter& p) {
    Sticker()
        .Part(Speaker(), Glyph())
        .Layer(Sticker::Union(
                   {Sticker::Capsule({62, 38}, {86, 62}, 8), Sticker::Capsule({62, 62}, {86, 38}, 8)}),
               Shade(Theme::WARNING, 36, 64))
        .Render(p);
}

void Pause(Painter& p) {
    Sticker()
        .Part(Sticker::RoundRect({24, 18, 19, 64}, 7), Glyph())
        .Part(Sticker::RoundRect({57, 18, 19, 64}, 7), Glyph())
        .Render(p);
}

void Play(Painter& p) {
    // The triangle spans x 31 to 83, right of the box's middle, but its centre of mass lies near x
    // 48, which makes it look centred.
    Sticker().Part(Sticker::Polygon({{31, 18}, {31, 82}, {83, 50}}, 5.0f), Glyph()).Render(p);
}

void Close(Painter& p) {
    Sticker()
        .Part(Sticker::Capsule({26, 26}, {74, 74}, 15), Glyph())
        .Part(Sticker::Capsule({26, 74}, {74, 26}, 15), Glyph())
        .Render(p);
}

std::vector<Vector2> LeftArrow() {
    return {{13, 50}, {47, 84}, {47, 64}, {86, 64}, {86, 36}, {47, 36}, {47, 16}};
}

// The right arrow is the left one mirrored in the box: the tip at x 13 moves to x 87. Mirroring
// also reverses the direction in which the points run around the shape, so the two icons hand over
// opposite windings.
void Arrow(Painter& p, bool right) {
    std::vector<Vector2> points = LeftArrow();
    if (right) {
        for (Vector2& v : points) {
            v.x = BOX - v.x;
        }
    }
    Sticker().Part(Sticker::Polygon(points, 3.5f), Glyph()).Render(p);
}

void Share(Painter& p) {
    const Vector2 top{70, 75};
    const Vector2 mid{29, 50};
    const Vector2 low{70, 25};
    Sticker()
        .Part(Sticker::Capsule(top, mid, 7), Glyph())
        .Part(Sticker::Capsule(mid, low, 7), Glyph())
        .Part(Sticker::Circle(top, 13), Glyph())
        .Part(Sticker::Circle(mid, 13), Glyph())
        .Part(Sticker::Circle(low, 13), Glyph())
        .Render(p);
}

void SelectionFrame(Painter& p) {
    const Rect frame{13, 13, 74, 74};
    Sticker()
        .Part(Sticker::Frame(frame, 16, 6), Shade(Theme::STAR, 13, 87))
        .Detail([](Painter& q) {
            q.Arc({29, 71}, 13.5f, 2.0f, 110, 160, Solid(Color(1, 1, 1, 0.85f)));
        })
        .Layer(Sticker::Polygon(Shapes::Star({80, 80}, 9.5f, 3.5f, 4), 1.0f), Solid(WHITE))
        .Render(p);
}

void StartBalloon(Painter& p) {
    // The tail's top edge at y 32 lies 4 units inside the balloon, whose bottom is at y 28, so the
    // two join. Its point at (50, 8) is also the sprite's pivot in Dress; move both together.
    Sticker()
        .Part(Sticker::Polygon({{40, 32}, {60, 32}, {50, 8}}, 2.0f), Solid(WHITE))
        .Part(Sticker::RoundRect({8, 28, 84, 64}, 24),
              Paint::Vertical(Color::FromHex(0xEAF3FF), 28, WHITE, 80))
        .Layer(Sticker::Polygon({{40, 44}, {40, 76}, {67, 60}}, 3.5f), Shade(Theme::POSITIVE, 42, 78))
        .Render(p);
}

void Fireworks(Painter& p) {
    const Vector2 c{50, 50};
    const std::array<Color, 4> colors{Theme::STAR, Theme::HEART, Theme::SECONDARY, Theme::POSITIVE};
    Sticker burst(3.5f);
    // Twelve rays stand 30 degrees apart, starting at the top. Even ones are long, with the ray to
    // 32 and its dot at 39; odd ones are short, to 27 and 34. The four colours go round exactly
    // three times, so the last ray and the first differ in colour too.
    for (int i = 0; i < 12; ++i) {
        const float a = 90.0f + 30.0f * static_cast<float>(i);
        const bool longRay = i % 2 == 0;
        const Color color = colors[static_cast<size_t>(i) % colors.size()];
        burst.Part(Sticker::Capsule(Shapes::OnCircle(c, 16, a), Shapes::OnCircle(c, longRay ? 32 : 27, a), 5),
                   Solid(color));
        burst.Part(Sticker::Circle(Shapes::OnCircle(c, longRay ? 39 : 34, a), longRay ? 4.5f : 3.5f),
                   Solid(color));
    }
    burst.Part(Sticker::Polygon(Shapes::Star(c, 13, 6, 4, 45), 1.0f), Solid(WHITE)).Render(p);
}

// The two ribbon tails mirror each other about x 50: a point at x 30 on one side has its partner
// at x 70. An edit to one outline needs the same edit on the other.
void LevelClear(Painter& p) {
    const Color ribbon = Theme::WARNING;
    Sticker()
        .Part(Sticker::Polygon({{30, 44}, {48, 40}, {41, 12}, {33, 20}, {23, 15}}, 1.5f),
              Shade(ribbon, 12, 44))
        .Part(Sticker::Polygon({{70, 44}, {52, 40}, {59, 12}, {67, 20}, {77, 15}}, 1.5f),
              Shade(ribbon, 12, 44))
        .Layer(Sticker::Circle({50, 59}, 33), Shade(Theme::COIN, 26, 92))
        .Detail([](Painter& q) {
            q.Ring({50, 59}, 25, 4.0f, Solid(Theme::Lighter(Theme::COIN_DARK, 0.2f)));
            q.Arc({50, 59}, 29, 3.5f, 115, 160, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Layer(Sticker::Union(
                   {Sticker::Capsule({37, 60}, {46, 50}, 8.5f), Sticker::Capsule({46, 50}, {64, 70}, 8.5f)}),
               Glyph())
        .Render(p);
}

void Plus(Painter& p) {
    Sticker()
        .Part(Sticker::Capsule({50, 18}, {50, 82}, 17), Glyph())
        .Part(Sticker::Capsule({18, 50}, {82, 50}, 17), Glyph())
        .Render(p);
}

void Check(Painter& p) {
    // Both strokes share the point (40, 30), which forms the corner of the tick.
    Sticker()
        .Part(Sticker::Capsule({20, 52}, {40, 30}, 15), Glyph())
        .Part(Sticker::Capsule({40, 30}, {80, 72}, 15), Glyph())
        .Render(p);
}

void Home(Painter& p) {
    // The parts overlap on purpose. The chimney's top at y 80 clears the sloping roof, which is at
    // about y 77 and y 67 at the chimney's two sides, and the wall reaches y 56, above the roof's
    // base at y 50.
    Sticker()
        .Part(Sticker::RoundRect({60, 58, 11, 22}, 3), Glyph())
        .Part(Sticker::Polygon({{10, 50}, {50, 86}, {90, 50}}, 3.0f), Glyph())
        .Part(Sticker::RoundRect({22, 14, 56, 42}, 5), Glyph())
        .Detail([](Painter& q) {
            q.FillRoundedRect({42, 14, 16, 22}, 4, Shade(Theme::PRIMARY, 14, 36));
        })
        .Render(p);
}

void Retry(Painter& p) {
    // A counter-clockwise sweep that ends on the right, where the head points along the way of travel.
    const Vector2 c{50, 48};
    constexpr float RADIUS = 27.0f;
    constexpr float END = 0.0f;
    // With END at 0 the arc stops at (77, 48), where along is (0, 1) and out is (1, 0). The head
    // then has its tip at (77, 64) and its base corners at (90, 45) and (64, 45); the base lies 3
    // units behind the arc's end so that no gap shows. Because all points derive from END,
    // changing it turns the head with the arc.
    const Vector2 end = Shapes::OnCircle(c, RADIUS, END);
    const Vector2 along = Shapes::OnCircle({0, 0}, 1, END + 90.0f);
    const Vector2 out = Shapes::OnCircle({0, 0}, 1, END);
    Sticker()
        .Part(Sticker::ArcStroke(c, RADIUS, 12, 75, END), Glyph())
        .Part(Sticker::Polygon({end + along * 16, end + out * 13 - along * 3, end - out * 13 - along * 3},
                               2.5f),
              Glyph())
        .Render(p);
}

void Hand(Painter& p) {
    // A fist with the index finger up: knuckles on the right, the thumb folded across the front.
    Sticker()
        .Part(Sticker::Capsule({37, 58}, {37, 83}, 15), Solid(SKIN))
        .Part(Sticker::Circle({53, 58}, 8), Solid(SKIN))
        .Part(Sticker::Circle({66, 55}, 7.5f), Solid(SKIN))
        .Part(Sticker::RoundRect({27, 21, 48, 39}, 14),
              Paint::Vertical(Theme::Darker(SKIN, 0.08f), 21, SKIN, 60))
        .Layer(Sticker::Capsule({31, 42}, {52, 36}, 12), Solid(Theme::Lighter(SKIN, 0.3f)))
        .Layer(Sticker::RoundRect({30, 9, 42, 14}, 4), Shade(Theme::SECONDARY, 9, 23))
        .Detail([](Painter& q) {
            q.Line({60, 51}, {60, 58}, 2.5f, Solid(Theme::Darker(SKIN, 0.3f)));
            q.Line({33, 66}, {33, 77}, 3.5f, Solid(Color(1, 1, 1, 0.8f)));
        })
        .Render(p);
}

void Picture(Painter& p) {
    // A framed pixel heart: the game's pictures are pixel art.
    static constexpr std::array<const char*, 6> HEART{".##.##.", "#######", "#######",
                                                      ".#####.", "..###..", "...#..."};
    // The lambda below captures nothing. It can read HEART because that is static, and CELL
    // because only its constant value is used.
    constexpr float CELL = 7.5f;
    Sticker()
        .Part(Sticker::RoundRect({10, 14, 80, 74}, 12), Shade(WOOD, 14, 88))
        .Detail([](Painter& q) {
            q.FillRoundedRect({19, 23, 62, 56}, 5, Solid(CREAM));
            // Centres the grid on (50, 51), the middle of the cream panel. Seven columns of 7.5
            // units run from x 23.75 to 76.25, and six rows from y 73.5 down to 28.5.
            const float left = 50.0f - CELL * 3.5f;
            const float top = 51.0f + CELL * 3.0f;
            for (size_t row = 0; row < HEART.size(); ++row) {
                for (size_t col = 0; col < 7; ++col) {
                    if (HEART[row][col] != '#') {
                        continue;
                    }
                    // Row 0 is the top line of the pattern but y points up, so the cell's lower
                    // edge lies row + 1 cells below the top: 66 for row 0.
                    const Rect cell{left + CELL * static_cast<float>(col),
                                    top - CELL * static_cast<float>(row + 1), CELL, CELL};
                    const bool shine = row == 1 && col == 1;
                    // The inset of 0.4 on each side leaves a 0.8 unit gap between neighbouring
                    // cells, so the heart reads as separate pixels.
                    q.FillRect({cell.x + 0.4f, cell.y + 0.4f, cell.width - 0.8f, cell.height - 0.8f},
                               Solid(shine ? Theme::Lighter(Theme::HEART, 0.6f) : Theme::HEART));
                }
            }
            q.Line({17, 82}, {30, 82}, 3.5f, Solid(Color(1, 1, 1, 0.75f)));
        })
        .Render(p);
}

// The table stores plain function pointers that take just a painter, so the direction flag of
// Arrow needs these two wrappers.
void ArrowLeft(Painter& p) {
    Arrow(p, false);
}

void ArrowRight(Painter& p) {
    Arrow(p, true);
}

using DrawFn = void (*)(Painter&);

// In the order of E_Icon.
constexpr std::array<std::pair<std::string_view, DrawFn>, static_cast<size_t>(E_Icon::COUNT)> ICONS{{
    {"heart", Heart},
    {"coin", Coin},
    {"ad", Ad},
    {"lock", Lock},
    {"star", Star},
    {"gear", Gear},
    {"shop", Shop},
    {"palette", Palette},
    {"cloud", Cloud},
    {"globe", Globe},
    {"sound_on", SoundOn},
    {"sound_off", SoundOff},
    {"pause", Pause},
    {"play", Play},
    {"close", Close},
    {"arrow_left", ArrowLeft},
    {"arrow_right", ArrowRight},
    {"share", Share},
    {"selection_frame", SelectionFrame},
    {"start_balloon", StartBalloon},
    {"fireworks", Fireworks},
    {"level_clear", LevelClear},
    {"plus", Plus},
    {"check", Check},
    {"home", Home},
    {"retry", Retry},
    {"hand", Hand},
    {"picture", Picture},
}};

// The sprite's name, which is also its baked file's.
std::string SpriteName(E_Icon icon) {
    // Star gives "icon_star", which BakedArt looks up as icon_star.png. After a name changes in
    // the table, an older folder lacks the file and the icon is painted until the art is baked
    // again.
    return "icon_" + std::string(Icons::Name(icon));
}

// The sprite of an icon drawn on the texture: its pivot, nine-slice and name.
eng::SpritePtr Dress(E_Icon icon, int size, eng::TexturePtr texture) {
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::SpriteBorder border;
    if (icon == E_Icon::SelectionFrame) {
        // The corners hold the rounded rim and the sparkle; the middle stretches.
        const int b = static_cast<int>(std::lround(size * 0.34f));
        // The border grows with the texture: at size 100 it is 34 on each side, leaving 32 in the
        // middle to stretch. The sparkle around (80, 80) has radius 9.5 and so begins at 70.5,
        // inside the corner that starts at 66.
        border = {b, b, b, b};
    } else if (icon == E_Icon::StartBalloon) {
        // The balloon's pointed tail ends at (50, 8) in the 100-unit box, so the sprite is placed
        // by that point.
        pivot = {0.5f, 0.08f};
    } else if (icon == E_Icon::Hand) {
        // The pivot is the fingertip: the finger's capsule ends at (37, 83) and its rounded end
        // adds about 7.5 above that. Redrawing the finger elsewhere means changing this pivot.
        pivot = {0.37f, 0.9f};
    }
    auto sprite = eng::Sprite::Create(std::move(texture), pivot, 1.0f, border);
    sprite->name = SpriteName(icon);
    return sprite;
}

// Must pass before ICONS is indexed with the icon, since the table access itself has no range
// check. Sizes below 8 are refused too, and the failure is logged here so that callers can simply
// return null.
bool CanDraw(E_Icon icon, int size) {
    if (!SpriteCache<E_Icon>::Known(icon) || size < 8) {
        eng::Log::Error("art.Icons", "cannot draw icon " + std::to_string(static_cast<int>(icon)) +
                                         " at size " + std::to_string(size));
        return false;
    }
    return true;
}

// The kit's copy: baked into the package, painted only when the package lacks it.
eng::SpritePtr KitCopy(E_Icon icon, int size) {
    if (!CanDraw(icon, size)) {
        return nullptr;
    }
    // The scale is texture cells per drawing unit, so a 256 cell icon uses 2.56. BakedArt accepts
    // a file of exactly this size; with any other size the same drawing function paints the icon.
    return Dress(icon, size,
                 BakedArt::Texture(SpriteName(icon), size, size, static_cast<float>(size) / BOX,
                                   ICONS[static_cast<size_t>(icon)].second));
}

} // namespace

std::string_view Icons::Name(E_Icon icon) {
    // An icon outside the table gets the name "unknown" instead of an out-of-range read.
    return SpriteCache<E_Icon>::Known(icon) ? ICONS[static_cast<size_t>(icon)].first : "unknown";
}

// Paints anew on each call, bypassing both the baked folder and the sprite cache, so the result
// comes from the drawing code even when a folder is in use. Null when CanDraw refuses.
eng::SpritePtr Icons::Render(E_Icon icon, int size) {
    if (!CanDraw(icon, size)) {
        return nullptr;
    }
    return Dress(
        icon, size,
        Painter::Bake(size, size, static_cast<float>(size) / BOX, ICONS[static_cast<size_t>(icon)].second));
}

eng::SpritePtr Icons::Get(E_Icon icon) {
    // KitCopy is handed over as the maker, so cached sprites come from the baked folder when it
    // has them, unlike those from Render.
    return SpriteCache<E_Icon>::Get(icon, &KitCopy);
}

} // namespace art
