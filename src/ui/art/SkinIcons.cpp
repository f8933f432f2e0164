/*
 * Paints the skin pictures from code. Each drawing function assembles a Sticker in the 100-unit
 * box, mostly by adding shapes from back to front and then fine details, and ends by rendering it
 * onto the Painter it was given. SKIN_ICONS pairs the picture names with these functions and is
 * indexed by E_SkinIcon, so its order has to follow the enum. Get goes through SpriteCache with
 * KitCopy as the maker, which asks BakedArt for the texture, while Render paints directly through
 * Painter::Bake. Both paths check the request with CanDraw before the table is indexed and turn
 * the pixel size into a scale of size / 100.
 */
#include "ui/art/SkinIcons.h"

#include "ui/art/SpriteCache.h"

#include "engine/core/Log.h"
#include "ui/art/BakedArt.h"
#include "ui/art/Shapes.h"
#include "ui/art/Sticker.h"
#include "ui/art/Theme.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace art {

using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Drawn in a 100-unit box, y up, like the interface icons.
constexpr float SKIN_BOX = 100.0f;
constexpr Color SKIN_WHITE = Color::White();
// Four fifths opaque, so a highlight keeps a tint of the colour it is laid over.
constexpr Color GLOSS = Color(1, 1, 1, 0.8f);
constexpr Color BLUSH = Color::FromHex(0xFF8FA8, 0.75f);
constexpr Color LEAF = Color::FromHex(0x5CC85A);
constexpr Color STEM = Color::FromHex(0x8B5A3C);
constexpr Color SKIN_WOOD = Color::FromHex(0xE9B47A);

Paint SkinSolid(Color c) {
    return Paint::Solid(c);
}

// y0 is the lower edge of the shading and y1 the upper one, usually the shape's own extent. The
// circle in Orange has centre y 46 and radius 36, so it passes 10 and 82. The limits are plain
// numbers at the call, so moving or resizing a shape means changing them too.
Paint SkinShade(Color c, float y0, float y1) {
    return Paint::Shaded(c, y0, y1);
}

// Builds a highlight as a drawing to be run later, so its arguments are captured by value and
// outlive this call. Angles are in degrees, counter-clockwise from the right with y up, which puts
// the default 110 to 160 on the upper left. Pass a radius smaller than the shape's so the stroke
// stays inside it.
Sticker::Drawing Gloss(Vector2 centre, float radius, float from = 110, float to = 160,
                       float thickness = 4.5f) {
    return [=](Painter& q) { q.Arc(centre, radius, thickness, from, to, SkinSolid(GLOSS)); };
}

// Two ink eyes with a white catch-light each.
void Eyes(Painter& q, Vector2 left, Vector2 right, float radius) {
    for (const Vector2 e : {left, right}) {
        q.FillCircle(e, radius, Sticker::Ink());
        // The catch-light goes on after the ink or it would be hidden. Its centre lies about 0.46
        // radius from the eye's centre and its own radius is 0.38, so it reaches 0.84 radius and
        // stays inside the eye. Both eyes get the same offset, as if lit from one side.
        q.FillCircle({e.x + radius * 0.3f, e.y + radius * 0.35f}, radius * 0.38f, SkinSolid(SKIN_WHITE));
    }
}

// The arc covers 110 degrees around 270, the bottom of the circle, so the mouth appears one radius
// below the centre passed in. With centre y 36 and radius 6, as in Bear, its lowest point is at y
// 30.
void Smile(Painter& q, Vector2 centre, float radius, float thickness = 3.5f) {
    q.Arc(centre, radius, thickness, 215, 325, Sticker::Ink());
}

// Flattened to 0.7 of their width and translucent, so the colour of the face shows through. Call
// this after the face has been filled.
void Cheeks(Painter& q, Vector2 left, Vector2 right, float radius) {
    q.FillEllipse(left, {radius, radius * 0.7f}, SkinSolid(BLUSH));
    q.FillEllipse(right, {radius, radius * 0.7f}, SkinSolid(BLUSH));
}

// Cut-stone facets between an outer and an inner outline, lit from the upper left.
void Facets(Painter& q, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Vector2 centre,
            Color base) {
    // The count comes from outer alone and inner is read with the same indices, so inner needs as
    // many points in the same order. Scaled provides that, as it moves points without adding or
    // reordering them.
    const size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        // The wrap to index 0 makes the last facet close the belt between the last and the first
        // corner.
        const size_t j = (i + 1) % n;
        const Vector2 mid = (outer[i] + outer[j]) * 0.5f - centre;
        // The cosine of the angle between the facet's direction from the centre and 135 degrees,
        // the upper left. A facet facing straight up is 45 degrees off and gives 0.71, so it is
        // lightened by 0.32. One facing the lower right gives -1 and is darkened by 0.28. The
        // minus in the darker branch keeps that amount positive.
        const float light = std::cos(std::atan2(mid.y, mid.x) - 0.75f * std::numbers::pi_v<float>);
        const Color c = light > 0 ? Theme::Lighter(base, 0.45f * light) : Theme::Darker(base, -0.28f * light);
        q.FillPolygon(std::array<Vector2, 4>{outer[i], outer[j], inner[j], inner[i]}, SkinSolid(c), 0.4f);
    }
    // The flat top of the stone, which gets lighter upwards over 40 units centred on the stone.
    // With centre y 50 the gradient runs from 30 to 70.
    q.FillPolygon(inner,
                  Paint::Vertical(Theme::Lighter(base, 0.15f), centre.y - 20, Theme::Lighter(base, 0.5f),
                                  centre.y + 20),
                  0.4f);
    // A second pass, because the edge lines have to lie on top of the fills. Drawn in the first
    // loop, they would be partly covered by the next facet and by the flat top.
    for (size_t i = 0; i < n; ++i) {
        q.Line(inner[i], inner[(i + 1) % n], 1.5f, SkinSolid(Color(1, 1, 1, 0.45f)));
        q.Line(inner[i], outer[i], 1.5f, SkinSolid(Color(1, 1, 1, 0.35f)));
    }
}

// Takes the points by value, so the caller's outline stays as it was and can be passed to Facets
// next to the result. A factor below 1 pulls each point towards the centre: {90, 50} about {50,
// 50} by 0.58 becomes {73.2, 50}.
std::vector<Vector2> Scaled(std::vector<Vector2> points, Vector2 centre, float by) {
    for (Vector2& p : points) {
        p = centre + (p - centre) * by;
    }
    return points;
}

// --- fruit ---

void Apple(Painter& p) {
    // Two overlapping circles joined by a union give the body its dip at the top without a seam
    // between them. Their shading spans 44 - 27 = 17 to 44 + 27 = 71. The highlight belongs to the
    // left lobe and so uses that lobe's x.
    Sticker()
        .Part(Sticker::Capsule({50, 66}, {54, 86}, 5), SkinSolid(STEM))
        .Part(Sticker::Polygon(Shapes::Leaf({66, 80}, 26, 13, 25)), SkinShade(LEAF, 72, 88))
        .Part(Sticker::Union({Sticker::Circle({37, 44}, 27), Sticker::Circle({63, 44}, 27)}),
              SkinShade(Color::FromHex(0xF2464B), 17, 71))
        .Detail(Gloss({37, 46}, 18))
        .Render(p);
}

void Cherry(Painter& p) {
    // Both stems end at {56, 84}, where they meet, and start inside their fruit, which is added
    // later and hides the joint. Moving a cherry means moving its stem start, circle, shading
    // limits and highlight together: centre y 30 with radius 18 gives 12 to 48.
    const Color red = Color::FromHex(0xE8334A);
    Sticker()
        .Part(Sticker::Polyline({{32, 40}, {40, 62}, {56, 84}}, 4.5f), SkinSolid(Color::FromHex(0x6FA33C)))
        .Part(Sticker::Polyline({{68, 36}, {64, 60}, {56, 84}}, 4.5f), SkinSolid(Color::FromHex(0x6FA33C)))
        .Part(Sticker::Polygon(Shapes::Leaf({70, 84}, 24, 11, -15)), SkinShade(LEAF, 78, 90))
        .Layer(Sticker::Circle({31, 30}, 18), SkinShade(red, 12, 48))
        .Layer(Sticker::Circle({68, 26}, 18), SkinShade(red, 8, 44))
        .Detail(Gloss({31, 30}, 11))
        .Detail(Gloss({68, 26}, 11))
        .Render(p);
}

void Orange(Painter& p) {
    const Color orange = Color::FromHex(0xFF9A2E);
    Sticker()
        .Part(Sticker::Polygon(Shapes::Leaf({62, 82}, 26, 12, 20)), SkinShade(LEAF, 76, 88))
        .Part(Sticker::Circle({50, 46}, 36), SkinShade(orange, 10, 82))
        .Detail([orange](Painter& q) {
            const Paint dot = SkinSolid(Theme::Darker(orange, 0.12f));
            // The first element spells out Vector2 because the list's type is deduced from it. The
            // bare pairs after it then convert to that type.
            for (const Vector2 d : {Vector2{62, 38}, {70, 50}, {56, 26}, {40, 30}, {66, 28}}) {
                q.FillCircle(d, 1.8f, dot);
            }
            q.FillCircle({50, 79}, 4, SkinSolid(Color::FromHex(0x8A6A2A)));
        })
        .Detail(Gloss({50, 46}, 27))
        .Render(p);
}

void Grapes(Painter& p) {
    const Color grape = Color::FromHex(0x9B5BD6);
    Sticker s;
    s.Part(Sticker::Capsule({50, 74}, {54, 90}, 5), SkinSolid(STEM))
        .Part(Sticker::Polygon(Shapes::Leaf({66, 82}, 26, 13, 15)), SkinShade(LEAF, 76, 90));
    // Naming the type of the first element lets the braces of the inner array be left out. If the
    // list began with a bare pair, those braces would be taken for the whole array and the code
    // would not compile.
    const std::array<Vector2, 6> berries{Vector2{32, 66}, {50, 68}, {68, 66}, {41, 48}, {59, 48}, {50, 29}};
    // Neighbours in a row are about 18 units apart with a radius of 12, so they overlap, and the
    // rows run from top to bottom with the lower berries in front. Each berry's highlight is added
    // right after the berry, ahead of the next one. Shading follows the berry: centre y 66 gives
    // 54 to 78.
    for (const Vector2 b : berries) {
        s.Layer(Sticker::Circle(b, 12), SkinShade(grape, b.y - 12, b.y + 12));
        s.Detail(Gloss(b, 7, 110, 170, 3.5f));
    }
    s.Render(p);
}

// --- animals ---

void Cat(Painter& p) {
    // The face is symmetrical about x = 50, so a point at x on the left has its partner at 100 -
    // x, as with the ear corners at 14 and 86. The lower ear corners lie inside the head ellipse,
    // which is added afterwards and hides the joints.
    const Color fur = Color::FromHex(0xFFAE4F);
    Sticker()
        .Part(Sticker::Polygon({{14, 50}, {20, 90}, {46, 68}}, 3), SkinSolid(fur))
        .Part(Sticker::Polygon({{86, 50}, {80, 90}, {54, 68}}, 3), SkinSolid(fur))
        .Part(Sticker::Ellipse({50, 44}, {38, 31}), SkinShade(fur, 13, 75))
        .Detail([fur](Painter& q) {
            q.FillPolygon(std::array<Vector2, 3>{Vector2{22, 64}, {25, 82}, {37, 70}},
                          SkinSolid(Color::FromHex(0xFFB3C1)));
            q.FillPolygon(std::array<Vector2, 3>{Vector2{78, 64}, {75, 82}, {63, 70}},
                          SkinSolid(Color::FromHex(0xFFB3C1)));
            q.Line({44, 72}, {46, 62}, 3.5f, SkinSolid(Theme::Darker(fur, 0.15f)));
            q.Line({56, 72}, {54, 62}, 3.5f, SkinSolid(Theme::Darker(fur, 0.15f)));
            Eyes(q, {36, 46}, {64, 46}, 5.5f);
            q.FillPolygon(std::array<Vector2, 3>{Vector2{46, 38}, {54, 38}, {50, 34}},
                          SkinSolid(Color::FromHex(0xFF6F8E)), 1);
            // The mouth is two small arcs that meet under the nose: 45.5 + 4.5 and 54.5 - 4.5 are
            // both 50. The second arc's angles are the first one's mirrored, 180 - a, so 200 to
            // 350 becomes 190 to 340. Change the two together.
            q.Arc({45.5f, 33}, 4.5f, 3, 200, 350, Sticker::Ink());
            q.Arc({54.5f, 33}, 4.5f, 3, 190, 340, Sticker::Ink());
            Cheeks(q, {26, 36}, {74, 36}, 5);
        })
        .Render(p);
}

void Bear(Painter& p) {
    const Color fur = Color::FromHex(0xC07F4E);
    Sticker()
        .Part(Sticker::Circle({23, 72}, 13), SkinSolid(fur))
        .Part(Sticker::Circle({77, 72}, 13), SkinSolid(fur))
        .Part(Sticker::Circle({50, 46}, 35), SkinShade(fur, 11, 81))
        .Detail([fur](Painter& q) {
            q.FillCircle({23, 72}, 6.5f, SkinSolid(Theme::Darker(fur, 0.25f)));
            q.FillCircle({77, 72}, 6.5f, SkinSolid(Theme::Darker(fur, 0.25f)));
            // The muzzle is filled before the nose and mouth, which lie within it and would
            // otherwise be painted over.
            q.FillEllipse({50, 34}, {16, 12}, SkinSolid(Color::FromHex(0xF3D3AE)));
            q.FillEllipse({50, 39}, {6, 4.5f}, Sticker::Ink());
            q.Line({50, 36}, {50, 30}, 2.5f, Sticker::Ink());
            // The line from the nose ends at y 30, which is also the lowest point of this smile,
            // 36 - 6, so the two join. Moving the smile or changing its radius opens a gap unless
            // the line follows.
            Smile(q, {50, 36}, 6, 2.5f);
            Eyes(q, {36, 52}, {64, 52}, 5);
            Cheeks(q, {27, 38}, {73, 38}, 5);
        })
        .Detail(Gloss({50, 46}, 27, 115, 150))
        .Render(p);
}

void Bunny(Painter& p) {
    // The fur is already white, so the head gets its form from a pale grey-violet at its foot, y
    // 12. The gradient reaches white at 60, below the head's top at 68, so the head matches the
    // plain white ears where they join.
    const Color fur = Color::FromHex(0xFFFFFF);
    const Color ear = Color::FromHex(0xFFB3C6);
    Sticker()
        .Part(Sticker::Capsule({37, 60}, {32, 82}, 16), SkinSolid(fur))
        .Part(Sticker::Capsule({63, 60}, {68, 82}, 16), SkinSolid(fur))
        .Part(Sticker::Ellipse({50, 40}, {32, 28}), Paint::Vertical(Color::FromHex(0xE9E6F2), 12, fur, 60))
        .Detail([ear](Painter& q) {
            q.Line({36, 66}, {33, 81}, 6, SkinSolid(ear));
            q.Line({64, 66}, {67, 81}, 6, SkinSolid(ear));
            Eyes(q, {38, 44}, {62, 44}, 5);
            q.FillEllipse({50, 36}, {4, 3}, SkinSolid(Color::FromHex(0xFF6F8E)));
            q.Arc({46.5f, 32}, 3.5f, 2.5f, 200, 350, Sticker::Ink());
            q.Arc({53.5f, 32}, 3.5f, 2.5f, 190, 340, Sticker::Ink());
            Cheeks(q, {29, 34}, {71, 34}, 5);
        })
        .Render(p);
}

void Frog(Painter& p) {
    const Color green = Color::FromHex(0x6CCB5F);
    Sticker()
        .Part(Sticker::Circle({30, 64}, 15), SkinSolid(green))
        .Part(Sticker::Circle({70, 64}, 15), SkinSolid(green))
        .Part(Sticker::Ellipse({50, 40}, {40, 28}), SkinShade(green, 12, 68))
        .Detail([](Painter& q) {
            // The whites have radius 10 on bumps of radius 15, which leaves a green lid around
            // them. The pupils sit one unit further in, at 31 and 69, so the frog looks slightly
            // towards the middle.
            q.FillCircle({30, 65}, 10, SkinSolid(SKIN_WHITE));
            q.FillCircle({70, 65}, 10, SkinSolid(SKIN_WHITE));
            Eyes(q, {31, 64}, {69, 64}, 5.5f);
            q.Arc({50, 44}, 20, 3.5f, 210, 330, Sticker::Ink());
            Cheeks(q, {24, 38}, {76, 38}, 6);
        })
        .Render(p);
}

// --- stars ---

void StarFace(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon(Shapes::Star({50, 48}, 43, 22, 5), 4), SkinShade(Theme::STAR, 8, 92))
        .Detail([](Painter& q) {
            Eyes(q, {41, 52}, {59, 52}, 4.5f);
            Smile(q, {50, 48}, 8, 3);
            Cheeks(q, {34, 42}, {66, 42}, 4.5f);
            // A straight highlight, since the star's edges are straight and the arc from Gloss
            // would not run along them.
            q.Line({38, 70}, {43, 80}, 4.5f, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Sparkle(Painter& p) {
    const Color ice = Color::FromHex(0x7FD4FF);
    Sticker()
        .Part(Sticker::Polygon(Shapes::Star({46, 46}, 35, 10, 4), 2), SkinShade(ice, 11, 81))
        .Part(Sticker::Polygon(Shapes::Star({78, 78}, 14, 4.5f, 4), 1.5f), SkinSolid(Theme::STAR))
        .Part(Sticker::Circle({80, 26}, 5), SkinSolid(Color::FromHex(0xFF9CC8)))
        .Detail([ice](Painter& q) {
            // A smaller star with the same centre makes the bright core. Its radii of 16 and 5.5
            // stay below the outer star's 35 and 10, so a band of the darker colour remains around
            // it.
            q.FillPolygon(Shapes::Star({46, 46}, 16, 5.5f, 4), SkinSolid(Theme::Lighter(ice, 0.6f)), 1);
        })
        .Render(p);
}

void Moon(Painter& p) {
    const Color moon = Color::FromHex(0xFFD95A);
    Sticker()
        .Part(Sticker::Polygon(Shapes::Crescent({46, 50}, 38, {66, 62}, 30)), SkinShade(moon, 12, 88))
        .Part(Sticker::Polygon(Shapes::Star({80, 24}, 10, 4, 4), 1), SkinSolid(SKIN_WHITE))
        .Detail([](Painter& q) {
            q.Arc({30, 46}, 5, 3, 200, 340, Sticker::Ink());
            q.FillEllipse({27, 36}, {4.5f, 3}, SkinSolid(BLUSH));
            // This arc shares its centre with the moon's outer circle and runs 7 units inside the
            // radius of 38. If the moon moves, this centre and the shading limits, 50 - 38 and 50
            // + 38, have to move as well.
            q.Arc({46, 50}, 31, 4.5f, 150, 195, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Comet(Painter& p) {
    // The three tails start within 12 units of this point, closer than the star's inner radius of
    // 13, so the star added after them hides their rounded ends. The star and its highlight follow
    // this value, but the tails and the star's shading limits are fixed numbers.
    const Vector2 head{64, 64};
    Sticker()
        .Part(Sticker::Capsule({54, 70}, {16, 40}, 10), SkinSolid(Color::FromHex(0x7FD4FF)))
        .Part(Sticker::Capsule({58, 60}, {24, 22}, 10), SkinSolid(Color::FromHex(0xFF9CC8)))
        .Part(Sticker::Capsule({66, 56}, {42, 14}, 8), SkinSolid(Color::FromHex(0xB99CFF)))
        .Layer(Sticker::Polygon(Shapes::Star(head, 27, 13, 5, 100), 3), SkinShade(Theme::STAR, 38, 90))
        .Detail([head](Painter& q) {
            q.Line({head.x - 8, head.y + 10}, {head.x - 4, head.y + 17}, 4, SkinSolid(GLOSS));
        })
        .Render(p);
}

// --- gems ---

void Diamond(Painter& p) {
    const Color ice = Color::FromHex(0x5FD3F3);
    // The facets below reuse these corners and together cover the whole outline, with neighbours
    // sharing their edges. Moving a corner means changing it in each facet that touches it: {12,
    // 62} is in the outline and in two facets. Tones are lighter on the left and darker on the
    // right, as if lit from the upper left.
    const std::vector<Vector2> outline{{12, 62}, {30, 82}, {70, 82}, {88, 62}, {50, 12}};
    Sticker()
        .Part(Sticker::Polygon(outline, 2), SkinSolid(ice))
        .Detail([ice](Painter& q) {
            auto facet = [&](std::initializer_list<Vector2> points, Color c) {
                q.FillPolygon(std::vector<Vector2>(points), SkinSolid(c), 0.4f);
            };
            facet({{12, 62}, {30, 82}, {38, 62}}, Theme::Lighter(ice, 0.35f));
            facet({{30, 82}, {70, 82}, {62, 62}, {38, 62}}, Theme::Lighter(ice, 0.55f));
            facet({{70, 82}, {88, 62}, {62, 62}}, ice);
            facet({{12, 62}, {38, 62}, {50, 12}}, Theme::Lighter(ice, 0.2f));
            facet({{38, 62}, {62, 62}, {50, 12}}, Theme::Lighter(ice, 0.4f));
            facet({{62, 62}, {88, 62}, {50, 12}}, Theme::Darker(ice, 0.15f));
            q.Line({26, 70}, {32, 77}, 3.5f, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Emerald(Painter& p) {
    const Vector2 c{50, 50};
    const std::vector<Vector2> outer = Shapes::Regular(c, 40, 8, 22.5f);
    Sticker()
        .Part(Sticker::Polygon(outer, 2), SkinSolid(Color::FromHex(0x3FCB7E)))
        .Detail([c, outer](Painter& q) {
            // The flat top is the same octagon scaled about the shared centre, so its edges stay
            // parallel to the outer ones. A radius of 40 becomes 23.2, which leaves a belt 16.8
            // units wide at the corners.
            Facets(q, outer, Scaled(outer, c, 0.58f), c, Color::FromHex(0x3FCB7E));
        })
        .Render(p);
}

void HeartGem(Painter& p) {
    const Vector2 c{50, 50};
    const std::vector<Vector2> outer = Shapes::Heart(c, 82, 14);
    const Color ruby = Color::FromHex(0xF0445E);
    Sticker()
        .Part(Sticker::Polygon(outer, 1.5f), SkinSolid(ruby))
        .Detail([c, outer, ruby](Painter& q) {
            // The inner heart is halved about a point 4 units above the centre, which raises it by
            // 4 * (1 - 0.5) = 2 units compared with scaling about c. The light is still measured
            // from c.
            Facets(q, outer, Scaled(outer, {c.x, c.y + 4}, 0.5f), c, ruby);
        })
        .Render(p);
}

void Amethyst(Painter& p) {
    const Vector2 c{50, 50};
    const std::vector<Vector2> outer = Shapes::Regular(c, 42, 6, 90);
    const Color violet = Color::FromHex(0xA66BF0);
    Sticker()
        .Part(Sticker::Polygon(outer, 2), SkinSolid(violet))
        .Detail([c, outer, violet](Painter& q) { Facets(q, outer, Scaled(outer, c, 0.55f), c, violet); })
        .Render(p);
}

// --- sweets ---

void Lollipop(Painter& p) {
    // The disc's lowest point is 60 - 31 = 29, so the stick, which starts at y 40 and is added
    // first, has its upper end hidden behind it.
    const Vector2 c{50, 60};
    const Color pink = Color::FromHex(0xFF7EB6);
    Sticker()
        .Part(Sticker::Capsule({50, 40}, {50, 13}, 7), SkinSolid(SKIN_WHITE))
        .Part(Sticker::Circle(c, 31), SkinShade(pink, 29, 91))
        .Detail([c](Painter& q) {
            // An Archimedean spiral from the middle out.
            std::vector<Vector2> spiral;
            // Angle and radius grow together over 61 points: 2.2 turns, or 792 degrees, while the
            // radius goes from 3 to 25. At i = 30 the point is at 396 degrees and radius 14. With
            // half the stroke width the outermost turn reaches 27.75, still inside the disc's 31.
            for (int i = 0; i <= 60; ++i) {
                const float t = static_cast<float>(i) / 60.0f * 2.2f * 360.0f;
                spiral.push_back(Shapes::OnCircle(c, 3.0f + 22.0f * static_cast<float>(i) / 60.0f, t));
            }
            // Starts at 1 because each segment joins a point to the one before it.
            for (size_t i = 1; i < spiral.size(); ++i) {
                q.Line(spiral[i - 1], spiral[i], 5.5f, SkinSolid(Color(1, 1, 1, 0.92f)));
            }
        })
        .Render(p);
}

void Candy(Painter& p) {
    const Color red = Color::FromHex(0xFF5A6E);
    // The wrapper ends mirror each other about x = 50, and their inner tips at 30 and 70 lie
    // inside the sweet, which spans 24 to 76 and is added over them.
    const Color wrap = Color::FromHex(0xFFC94A);
    Sticker()
        .Part(Sticker::Polygon({{30, 50}, {8, 70}, {12, 50}, {8, 30}}, 3), SkinShade(wrap, 30, 70))
        .Part(Sticker::Polygon({{70, 50}, {92, 70}, {88, 50}, {92, 30}}, 3), SkinShade(wrap, 30, 70))
        .Layer(Sticker::Ellipse({50, 50}, {26, 22}), SkinShade(red, 28, 72))
        .Detail([](Painter& q) {
            const Paint stripe = SkinSolid(Color(1, 1, 1, 0.9f));
            q.Line({38, 36}, {46, 64}, 5, stripe);
            q.Line({52, 32}, {60, 66}, 5, stripe);
            q.Line({66, 40}, {69, 52}, 4, stripe);
            q.Arc({50, 50}, 17, 4, 125, 160, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Cupcake(Painter& p) {
    const Color cup = Color::FromHex(0x7CC8F5);
    const Color icing = Color::FromHex(0xFF9CC8);
    Sticker()
        .Part(Sticker::Polygon({{26, 12}, {74, 12}, {82, 46}, {18, 46}}, 2), SkinShade(cup, 12, 46))
        .Layer(Sticker::Union({Sticker::Circle({29, 50}, 13), Sticker::Circle({50, 54}, 17),
                               Sticker::Circle({71, 50}, 13), Sticker::Circle({50, 70}, 14)}),
               SkinShade(icing, 38, 84))
        .Layer(Sticker::Circle({52, 86}, 7), SkinSolid(Color::FromHex(0xE8334A)))
        .Detail([cup](Painter& q) {
            const Paint ridge = SkinSolid(Theme::Darker(cup, 0.18f));
            for (const float x : {36.0f, 50.0f, 64.0f}) {
                // The upper end is pushed outwards by a fifth of its distance from the middle, so
                // the ridges fan out like the cup's walls: 36 leans to 33.2, 50 stays upright and
                // 64 leans to 66.8. These lines are painted after the icing, whose lowest point is
                // 37, so they stop at 34 to keep clear of it.
                q.Line({x, 16}, {x + (x - 50) * 0.2f, 34}, 3, ridge);
            }
            const std::array<std::pair<Vector2, Color>, 5> sprinkles{{{{36, 58}, Theme::STAR},
                                                                      {{46, 66}, Theme::SECONDARY},
                                                                      {{60, 60}, Theme::POSITIVE},
                                                                      {{66, 52}, SKIN_WHITE},
                                                                      {{54, 74}, Theme::STAR}}};
            for (const auto& [at, color] : sprinkles) {
                q.Line(at, {at.x + 4, at.y + 2}, 3, SkinSolid(color));
            }
        })
        .Render(p);
}

void Donut(Painter& p) {
    const Vector2 c{50, 50};
    Sticker()
        .Part(Sticker::Circle(c, 39), SkinShade(Color::FromHex(0xF2C48D), 11, 89))
        .Detail([c](Painter& q) {
            q.FillPolygon(Shapes::Wavy({c.x, c.y + 2}, 31, 3, 9),
                          SkinShade(Color::FromHex(0xFF8FC1), 20, 84));
            const std::array<std::pair<float, Color>, 7> sprinkles{{{20, Theme::STAR},
                                                                    {70, SKIN_WHITE},
                                                                    {115, Theme::SECONDARY},
                                                                    {160, Theme::POSITIVE},
                                                                    {215, Theme::STAR},
                                                                    {265, SKIN_WHITE},
                                                                    {320, Theme::SECONDARY}}};
            for (const auto& [angle, color] : sprinkles) {
                // The sprinkles lie on a circle around the icing's centre, which is 2 units above
                // the dough's. Turning each by its own angle plus 70 varies their tilt. For angle
                // 20 the start is about {70.7, 59.5} and the direction is 90, so that sprinkle
                // points straight up.
                const Vector2 at = Shapes::OnCircle({c.x, c.y + 2}, 22, angle);
                q.Line(at, Shapes::OnCircle(at, 5, angle + 70), 3, SkinSolid(color));
            }
            // The hole is cut out of what has been painted so far, so the icing and sprinkles have
            // to come first. The blend mode stays on the painter until changed, and it must return
            // to Over before the ring and highlight or they would erase as well.
            q.SetBlend(Painter::E_Blend::Erase);
            q.FillCircle(c, 11, SkinSolid(SKIN_WHITE));
            q.SetBlend(Painter::E_Blend::Over);
            // The hole is cut after the body is painted, so its rim is drawn here by hand. Moving
            // the radius out by half the rim width puts the ring's inner edge at 11, right on the
            // edge of the hole.
            q.Ring(c, 11 + Sticker::RIM * 0.5f, Sticker::RIM, Sticker::Ink());
            q.Arc(c, 33, 4, 120, 155, SkinSolid(GLOSS));
        })
        .Render(p);
}

// --- space ---

void Rocket(Painter& p) {
    const Color hull = Color::FromHex(0xF4F1FA);
    const Color fin = Color::FromHex(0xFF5A6E);
    // The hull's gradient starts at its foot, 58 - 34 = 24, and reaches the full hull colour at
    // 84, a little below the tip at 92. The window is added after the nose detail and so lies
    // above it, and its shading is its own extent, 60 - 8 to 60 + 8.
    Sticker()
        .Part(Sticker::Polygon({{42, 26}, {58, 26}, {50, 10}}, 3), SkinShade(Theme::STAR, 10, 26))
        .Part(Sticker::Polygon({{36, 44}, {19, 22}, {38, 27}}, 3), SkinSolid(fin))
        .Part(Sticker::Polygon({{64, 44}, {81, 22}, {62, 27}}, 3), SkinSolid(fin))
        .Part(Sticker::Ellipse({50, 58}, {16, 34}), Paint::Vertical(Color::FromHex(0xD8D4E6), 24, hull, 84))
        .Detail([fin](Painter& q) {
            q.FillPolygon(Shapes::Crescent({50, 58}, 16.5f, {50, 24}, 56), SkinSolid(fin));
        })
        .Layer(Sticker::Circle({50, 60}, 8), SkinShade(Theme::SECONDARY, 52, 68))
        .Detail(Gloss({50, 60}, 4.5f, 100, 170, 2.5f))
        .Render(p);
}

void Planet(Painter& p) {
    const Vector2 c{50, 50};
    const Vector2 ring{40, 11};
    constexpr float TILT = 18.0f;
    const Color ringColor = Color::FromHex(0xFFD95A);
    // The ring is split so that it passes around the planet: the upper half goes in before the
    // globe and the lower half after it and its spots. Both halves need the same centre, radii and
    // tilt for their ends to meet. The ring reaches 40 and the globe 28, so 12 units show on each
    // side.
    Sticker()
        .Part(Sticker::Polyline(Shapes::EllipseArc(c, ring, 0, 180, TILT), 7), SkinSolid(ringColor))
        .Part(Sticker::Circle(c, 28), SkinShade(Color::FromHex(0xFF9F6B), 22, 78))
        .Detail([c](Painter& q) {
            q.FillEllipse({c.x - 8, c.y + 12}, {9, 4}, SkinSolid(Color::FromHex(0xFFC09A)));
            q.FillEllipse({c.x + 10, c.y - 10}, {7, 3.5f}, SkinSolid(Color::FromHex(0xF07F4E)));
        })
        .Layer(Sticker::Polyline(Shapes::EllipseArc(c, ring, 180, 360, TILT), 7), SkinSolid(ringColor))
        .Detail(Gloss(c, 21, 105, 150))
        .Render(p);
}

void Ufo(Painter& p) {
    const Color saucer = Color::FromHex(0xB7A6F0);
    // The order gives the depth. The dome and its passenger come first, then the saucer, whose top
    // at 40 + 13 = 53 covers the passenger's lower part down to 45. The lamps are a second detail
    // because they belong on the saucer and would be hidden if drawn with the passenger.
    Sticker()
        .Part(Sticker::Circle({50, 54}, 20),
              Paint::Vertical(Color::FromHex(0x9FE8F2), 34, Color::FromHex(0xDDF8FB), 74))
        .Detail([](Painter& q) {
            q.FillCircle({50, 54}, 9, SkinSolid(Color::FromHex(0x8EE07A)));
            Eyes(q, {46.5f, 56}, {53.5f, 56}, 2.5f);
            q.Arc({50, 54}, 15, 3.5f, 110, 150, SkinSolid(SKIN_WHITE));
        })
        .Layer(Sticker::Ellipse({50, 40}, {42, 13}), SkinShade(saucer, 27, 53))
        .Detail([](Painter& q) {
            for (const float x : {26.0f, 42.0f, 58.0f, 74.0f}) {
                q.FillCircle({x, 38}, 4, SkinSolid(Theme::STAR));
            }
        })
        .Render(p);
}

void Alien(Painter& p) {
    const Color green = Color::FromHex(0x8EE07A);
    Sticker()
        .Part(Sticker::Capsule({38, 72}, {31, 84}, 4), SkinSolid(green))
        .Part(Sticker::Capsule({62, 72}, {69, 84}, 4), SkinSolid(green))
        .Part(Sticker::Circle({31, 85}, 6), SkinSolid(Theme::STAR))
        .Part(Sticker::Circle({69, 85}, 6), SkinSolid(Theme::STAR))
        .Part(Sticker::Ellipse({50, 46}, {32, 35}), SkinShade(green, 11, 81))
        .Detail([](Painter& q) {
            // These eyes are tall ellipses, so the round ones from Eyes do not fit. The
            // catch-light is shifted 3 to the right in both, not mirrored, so they look lit from
            // the same side.
            for (const float x : {37.0f, 63.0f}) {
                q.FillEllipse({x, 50}, {9, 12}, Sticker::Ink());
                q.FillCircle({x + 3, 55}, 3.5f, SkinSolid(SKIN_WHITE));
            }
            Smile(q, {50, 34}, 8, 3);
        })
        .Render(p);
}

// --- music ---

void Note(Painter& p) {
    const Color pink = Color::FromHex(0xFF6FAE);
    Sticker()
        .Part(Sticker::Capsule({56, 26}, {56, 86}, 8), SkinSolid(pink))
        .Part(Sticker::Polygon({{56, 90}, {80, 72}, {78, 58}, {56, 72}}, 2), SkinSolid(pink))
        .Part(Sticker::Ellipse({40, 24}, {19, 14}), SkinShade(pink, 10, 38))
        .Detail(Gloss({40, 24}, 10, 110, 165, 3.5f))
        .Render(p);
}

void BeamedNotes(Painter& p) {
    // The right-hand note is the left one moved by 42 across and 8 up, in head, stem and highlight
    // alike. The beam rises 9 over 48 units, close to the same slope, so it meets both stems at a
    // similar height.
    const Color blue = Theme::SECONDARY;
    Sticker()
        .Part(Sticker::Capsule({38, 24}, {38, 76}, 7), SkinSolid(blue))
        .Part(Sticker::Capsule({80, 32}, {80, 84}, 7), SkinSolid(blue))
        .Part(Sticker::Polygon({{35, 67}, {83, 76}, {83, 89}, {35, 80}}, 1.5f), SkinSolid(blue))
        .Part(Sticker::Ellipse({26, 22}, {15, 11}), SkinShade(blue, 11, 33))
        .Part(Sticker::Ellipse({68, 30}, {15, 11}), SkinShade(blue, 19, 41))
        .Detail(Gloss({26, 22}, 8, 110, 165, 3))
        .Detail(Gloss({68, 30}, 8, 110, 165, 3))
        .Render(p);
}

void Drum(Painter& p) {
    const Color red = Color::FromHex(0xF2596A);
    // The sticks are added first and the drum's skin last, so the skin hides the stick ends at
    // {56, 62} and {50, 64} as well as the body's top edge at 18 + 42 = 60. The ellipse joined to
    // the body rounds its underside.
    Sticker()
        .Part(Sticker::Capsule({34, 86}, {56, 62}, 6), SkinSolid(SKIN_WOOD))
        .Part(Sticker::Capsule({68, 87}, {50, 64}, 6), SkinSolid(SKIN_WOOD))
        .Part(Sticker::Union({Sticker::RoundRect({16, 18, 68, 42}, 6), Sticker::Ellipse({50, 20}, {34, 9})}),
              SkinShade(red, 12, 60))
        .Detail([](Painter& q) {
            const std::vector<Vector2> zig{{18, 44}, {28, 26}, {39, 44}, {50, 26},
                                           {61, 44}, {72, 26}, {82, 44}};
            for (size_t i = 1; i < zig.size(); ++i) {
                q.Line(zig[i - 1], zig[i], 3, SkinSolid(Color(1, 1, 1, 0.9f)));
            }
        })
        .Layer(Sticker::Ellipse({50, 60}, {34, 10}),
               Paint::Vertical(Color::FromHex(0xF1E4CF), 50, SKIN_WHITE, 70))
        .Render(p);
}

void Microphone(Painter& p) {
    const Color body = Color::FromHex(0xFF6FAE);
    // A capsule's last number is its full width. The head has width 28, so it extends 14 beyond
    // its end points, from 52 - 14 = 38 to 74 + 14 = 88, and those are its shading limits. The
    // stand goes in first, so the head lies in front of the cradle.
    Sticker()
        .Part(Sticker::ArcStroke({50, 58}, 20, 5, 180, 360), SkinSolid(Color::FromHex(0xB7A6F0)))
        .Part(Sticker::Capsule({50, 36}, {50, 18}, 6), SkinSolid(Color::FromHex(0xB7A6F0)))
        .Part(Sticker::Capsule({34, 14}, {66, 14}, 7), SkinSolid(Color::FromHex(0xB7A6F0)))
        .Layer(Sticker::Capsule({50, 52}, {50, 74}, 28), SkinShade(Color::FromHex(0xC9CED8), 38, 88))
        .Detail([body](Painter& q) {
            const Paint mesh = SkinSolid(Color::FromHex(0x9AA3B5));
            q.Line({40, 70}, {60, 70}, 2.5f, mesh);
            q.Line({38, 62}, {62, 62}, 2.5f, mesh);
            q.Line({42, 78}, {58, 78}, 2.5f, mesh);
            q.FillRoundedRect({36, 44, 28, 10}, 4, SkinSolid(body));
            q.Arc({50, 74}, 9, 3.5f, 110, 160, SkinSolid(GLOSS));
        })
        .Render(p);
}

// --- flowers ---

void Daisy(Painter& p) {
    const Vector2 c{50, 50};
    std::vector<Sticker::Shape> petals;
    // Neighbouring petal centres are about 20.7 units apart and the petals are 26 across, so they
    // overlap and the union forms one ring. The petals start 27 - 13 = 14 units from the middle,
    // and the disc of radius 15 closes that gap.
    for (int i = 0; i < 8; ++i) {
        petals.push_back(Sticker::Circle(Shapes::OnCircle(c, 27, 22.5f + 45.0f * static_cast<float>(i)), 13));
    }
    Sticker()
        .Part(Sticker::Union(std::move(petals)),
              Paint::Vertical(Color::FromHex(0xEFEAF7), 10, SKIN_WHITE, 90))
        .Layer(Sticker::Circle(c, 15), SkinShade(Theme::STAR, 35, 65))
        .Detail([c](Painter& q) {
            Eyes(q, {c.x - 5, c.y + 2}, {c.x + 5, c.y + 2}, 2.3f);
            Smile(q, {c.x, c.y + 1}, 4, 2);
        })
        .Render(p);
}

void Tulip(Painter& p) {
    const Color petal = Color::FromHex(0xFF5E7E);
    // The stem ends at y 44, inside the bloom, which is added later and covers it. The bloom joins
    // a round cup to a jagged top edge, so its shading runs from the cup's foot, 58 - 22 = 36, to
    // the middle tip at 88.
    Sticker()
        .Part(Sticker::Capsule({50, 44}, {50, 13}, 6), SkinSolid(LEAF))
        .Part(Sticker::Polygon(Shapes::Leaf({64, 24}, 30, 12, 40)), SkinShade(LEAF, 12, 36))
        .Part(Sticker::Polygon(Shapes::Leaf({36, 22}, 26, 11, -40)), SkinShade(LEAF, 12, 32))
        .Layer(
            Sticker::Union({Sticker::Ellipse({50, 58}, {22, 22}),
                            Sticker::Polygon(
                                {{28, 60}, {31, 84}, {42, 72}, {50, 88}, {58, 72}, {69, 84}, {72, 60}}, 2)}),
            SkinShade(petal, 36, 88))
        .Detail([petal](Painter& q) {
            q.Line({50, 46}, {50, 80}, 3, SkinSolid(Theme::Darker(petal, 0.15f)));
            q.Arc({50, 58}, 15, 4, 150, 200, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Clover(Painter& p) {
    const Vector2 c{50, 54};
    Sticker s;
    s.Part(Sticker::Polyline({{50, 50}, {54, 30}, {64, 10}}, 6), SkinSolid(Theme::Darker(LEAF, 0.1f)));
    std::vector<Sticker::Shape> leaves;
    for (int i = 0; i < 4; ++i) {
        // Each heart's point touches the middle; its lobes face outwards.
        const float angle = 45.0f + 90.0f * static_cast<float>(i);
        const Vector2 at = Shapes::OnCircle(c, 19, angle);
        // The heart is upright when its direction is 90 degrees, hence the turn by angle - 90: the
        // first leaf at 45 turns by -45. Its size of 38 is twice the distance of 19 to the centre,
        // which brings the point to the middle. Change both numbers together.
        leaves.push_back(Sticker::Polygon(Shapes::Rotated(Shapes::Heart(at, 38, 36), at, angle - 90.0f), 1));
    }
    s.Part(Sticker::Union(std::move(leaves)), SkinShade(Color::FromHex(0x4FC06A), 16, 92))
        .Detail([c](Painter& q) {
            for (int i = 0; i < 4; ++i) {
                const float angle = 45.0f + 90.0f * static_cast<float>(i);
                q.Line(c, Shapes::OnCircle(c, 20, angle), 2.5f, SkinSolid(Color::FromHex(0x3A9E53)));
            }
            q.Arc({31, 73}, 9, 3.5f, 100, 170, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Blossom(Painter& p) {
    const Vector2 c{50, 50};
    const Color pink = Color::FromHex(0xFFB3CF);
    std::vector<Sticker::Shape> petals;
    // The first petal points straight up and the rest follow at 72 degrees. Their centres are
    // about 25.9 units apart and each is 36 across, so they overlap into one outline.
    for (int i = 0; i < 5; ++i) {
        petals.push_back(Sticker::Circle(Shapes::OnCircle(c, 22, 90.0f + 72.0f * static_cast<float>(i)), 18));
    }
    Sticker()
        .Part(Sticker::Union(std::move(petals)), SkinShade(pink, 10, 90))
        .Detail([c, pink](Painter& q) {
            // Uses the same angles as the petals so that each line runs down the middle of one.
            // The lines start at radius 7, and the disc of radius 8 drawn after the loop covers
            // those ends.
            for (int i = 0; i < 5; ++i) {
                const float angle = 90.0f + 72.0f * static_cast<float>(i);
                q.Line(Shapes::OnCircle(c, 7, angle), Shapes::OnCircle(c, 22, angle), 3,
                       SkinSolid(Theme::Darker(pink, 0.18f)));
                q.FillCircle(Shapes::OnCircle(c, 23, angle), 2.8f, SkinSolid(Theme::STAR));
            }
            q.FillCircle(c, 8, SkinSolid(Color::FromHex(0xFFE38A)));
        })
        .Render(p);
}

// --- sea ---

void Fish(Painter& p) {
    const Color orange = Color::FromHex(0xFF8A3D);
    // The tail and fin come before the body, which hides their inner corners. The fish faces left,
    // so there is one eye, built here by hand with the pupil a unit left of the white's centre.
    Sticker()
        .Part(Sticker::Polygon({{64, 50}, {92, 74}, {86, 50}, {92, 26}}, 3),
              SkinSolid(Theme::Darker(orange, 0.1f)))
        .Part(Sticker::Polygon({{34, 66}, {52, 82}, {58, 66}}, 2), SkinSolid(Theme::Darker(orange, 0.1f)))
        .Part(Sticker::Ellipse({44, 50}, {34, 23}), SkinShade(orange, 27, 73))
        .Detail([](Painter& q) {
            q.Line({52, 33}, {52, 67}, 7, SkinSolid(SKIN_WHITE));
            q.FillCircle({28, 54}, 7, SkinSolid(SKIN_WHITE));
            q.FillCircle({27, 54}, 4, Sticker::Ink());
            q.FillCircle({28.5f, 55.5f}, 1.5f, SkinSolid(SKIN_WHITE));
            q.Arc({16, 46}, 4, 2.5f, 270, 60, Sticker::Ink());
        })
        .Render(p);
}

void Starfish(Painter& p) {
    const Color coral = Color::FromHex(0xFF7A6B);
    const Vector2 c{50, 48};
    Sticker()
        .Part(Sticker::Polygon(Shapes::Star(c, 40, 19, 5, 90), 5), SkinShade(coral, 10, 90))
        .Detail([c, coral](Painter& q) {
            // The angles repeat those of the star's arms, which start at 90, so both spots lie
            // along the middle of an arm. They sit at radius 24 and 33, short of the tip at 40.
            for (int i = 0; i < 5; ++i) {
                const float angle = 90.0f + 72.0f * static_cast<float>(i);
                q.FillCircle(Shapes::OnCircle(c, 24, angle), 3, SkinSolid(Theme::Lighter(coral, 0.5f)));
                q.FillCircle(Shapes::OnCircle(c, 33, angle), 2.2f, SkinSolid(Theme::Lighter(coral, 0.5f)));
            }
            Eyes(q, {c.x - 6, c.y + 3}, {c.x + 6, c.y + 3}, 3);
            Smile(q, {c.x, c.y + 1}, 5, 2.5f);
        })
        .Render(p);
}

void Shell(Painter& p) {
    const Color shell = Color::FromHex(0xFFB89A);
    const Vector2 hinge{50, 18};
    const Vector2 reach{38, 62};
    // Returns a point on an ellipse around the hinge, with grow added to both radii. At 90 degrees
    // it gives {50, 80}, and with grow 3 it gives {50, 83}. A negative grow lands inside the rim,
    // as the highlight does with -10.
    auto edge = [&](float angle, float grow) {
        const Vector2 unit = Shapes::OnCircle({0, 0}, 1, angle);
        return Vector2{hinge.x + unit.x * (reach.x + grow), hinge.y + unit.y * (reach.y + grow)};
    };
    // The outline has to be listed in order round the shell: the right foot, the rim from 10 to
    // 170 degrees, then the left foot.
    std::vector<Vector2> fan{{58, 14}};
    for (int i = 0; i <= 48; ++i) {
        const float t = static_cast<float>(i) / 48.0f;
        // The absolute sine makes seven bumps up to 3 units high across the fan, falling to zero
        // where t is a multiple of 1/7. The ribs in the detail use the same sevenths, so each one
        // ends at a notch between two bumps. Change the count in both places.
        const float scallop = 3.0f * std::abs(std::sin(t * 7.0f * std::numbers::pi_v<float>));
        fan.push_back(edge(10.0f + 160.0f * t, scallop));
    }
    fan.push_back({42, 14});
    Sticker()
        .Part(Sticker::RoundRect({38, 9, 24, 14}, 4), SkinSolid(Theme::Darker(shell, 0.1f)))
        .Part(Sticker::Polygon(fan, 2), SkinShade(shell, 16, 84))
        .Detail([&edge, shell, hinge](Painter& q) {
            for (int i = 1; i < 7; ++i) {
                const float angle = 10.0f + 160.0f * static_cast<float>(i) / 7.0f;
                // The ribs cover 12 to 90 percent of the way from hinge to rim, leaving both ends
                // free.
                q.Line(hinge + (edge(angle, 0) - hinge) * 0.12f, hinge + (edge(angle, 0) - hinge) * 0.9f, 3,
                       SkinSolid(Theme::Darker(shell, 0.2f)));
            }
            q.Line(edge(128, -10), edge(142, -10), 4, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Octopus(Painter& p) {
    const Color violet = Color::FromHex(0xC77DFF);
    Sticker s;
    // The arms are added before the head, and their upper ends lie inside its lower, box-shaped
    // half, so the joints are hidden.
    for (const auto& [from, to] : std::array<std::pair<Vector2, Vector2>, 4>{
             {{{30, 44}, {18, 18}}, {{43, 40}, {38, 12}}, {{57, 40}, {62, 12}}, {{70, 44}, {82, 18}}}}) {
        s.Part(Sticker::Capsule(from, to, 12), SkinSolid(violet));
    }
    s.Part(Sticker::Union({Sticker::Circle({50, 60}, 28), Sticker::RoundRect({24, 36, 52, 24}, 10)}),
           SkinShade(violet, 34, 88))
        .Detail([violet](Painter& q) {
            Eyes(q, {40, 56}, {60, 56}, 5);
            Smile(q, {50, 52}, 6, 3);
            Cheeks(q, {31, 48}, {69, 48}, 4.5f);
            q.Arc({50, 60}, 21, 4.5f, 110, 155, SkinSolid(GLOSS));
            for (const Vector2 d : {Vector2{20, 22}, {38, 17}, {62, 17}, {80, 22}}) {
                q.FillCircle(d, 2.2f, SkinSolid(Theme::Lighter(violet, 0.5f)));
            }
        })
        .Render(p);
}

// --- weather ---

void Sun(Painter& p) {
    const Vector2 c{50, 50};
    Sticker s;
    // Each ray is a triangle with its tip at radius 41 and its two base corners at 28, 14 degrees
    // to either side. At a spacing of 45 degrees this leaves 17 between neighbouring bases.
    for (int i = 0; i < 8; ++i) {
        const float angle = 22.5f + 45.0f * static_cast<float>(i);
        s.Part(Sticker::Polygon({Shapes::OnCircle(c, 41, angle), Shapes::OnCircle(c, 28, angle + 14),
                                 Shapes::OnCircle(c, 28, angle - 14)},
                                2.5f),
               SkinSolid(Theme::PRIMARY));
    }
    s.Layer(Sticker::Circle(c, 27), SkinShade(Theme::STAR, 23, 77))
        .Detail([c](Painter& q) {
            Eyes(q, {c.x - 9, c.y + 4}, {c.x + 9, c.y + 4}, 3.5f);
            Smile(q, {c.x, c.y + 1}, 8, 3);
            Cheeks(q, {c.x - 16, c.y - 4}, {c.x + 16, c.y - 4}, 4);
        })
        .Detail(Gloss(c, 21, 110, 150))
        .Render(p);
}

void RainCloud(Painter& p) {
    const Color drop = Theme::SECONDARY;
    // A drop reaches one radius below its centre and two above, where it is pointed: centre y 20
    // and radius 7 give 13 and 34. The cloud is added after the drops and so lies in front of
    // them.
    Sticker()
        .Part(Sticker::Drop({30, 20}, 7), SkinShade(drop, 13, 34))
        .Part(Sticker::Drop({53, 15}, 7), SkinShade(drop, 8, 29))
        .Part(Sticker::Drop({74, 23}, 6), SkinShade(drop, 17, 35))
        .Layer(Sticker::Cloud({48, 58}, 1.05f), Paint::Vertical(Color::FromHex(0xCFE6FA), 40, SKIN_WHITE, 82))
        .Detail(Gloss({52, 68}, 15, 110, 160))
        .Render(p);
}

void Bolt(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon({{57, 88}, {27, 46}, {47, 46}, {37, 12}, {75, 57}, {55, 57}, {68, 88}}, 2.5f),
              SkinShade(Theme::STAR, 12, 88))
        .Detail([](Painter& q) {
            q.Line({55, 81}, {41, 59}, 3.5f, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Snowflake(Painter& p) {
    const Vector2 c{50, 50};
    std::vector<Sticker::Shape> arms;
    // An arm is three capsules: the spine out to 38 and two twigs of length 11 that leave it at
    // 24, leaning 45 degrees outwards to each side. Joining all 18 into one union gives the flake
    // a single outline.
    for (int i = 0; i < 6; ++i) {
        const float angle = 90.0f + 60.0f * static_cast<float>(i);
        const Vector2 tip = Shapes::OnCircle(c, 38, angle);
        const Vector2 fork = Shapes::OnCircle(c, 24, angle);
        arms.push_back(Sticker::Capsule(c, tip, 7));
        arms.push_back(Sticker::Capsule(fork, Shapes::OnCircle(fork, 11, angle + 45), 6));
        arms.push_back(Sticker::Capsule(fork, Shapes::OnCircle(fork, 11, angle - 45), 6));
    }
    Sticker(4.0f)
        .Part(Sticker::Union(std::move(arms)),
              Paint::Vertical(Color::FromHex(0xA9DBFF), 10, Color::FromHex(0xE6F5FF), 90))
        .Render(p);
}

// --- cards ---

void Spade(Painter& p) {
    const Color blue = Color::FromHex(0x5468E8);
    const Vector2 c{50, 56};
    // The blade is a heart turned upside down about its own centre, so it stays centred at y 56
    // and the shading still spans 36 units either way, 20 to 92. The stalk is added first and its
    // tip disappears behind the blade.
    Sticker()
        .Part(Sticker::Polygon({{50, 40}, {36, 10}, {64, 10}}, 2.5f), SkinSolid(blue))
        .Part(Sticker::Polygon(Shapes::Rotated(Shapes::Heart(c, 72), c, 180)), SkinShade(blue, 20, 92))
        .Detail(Gloss({34, 50}, 10, 120, 200))
        .Render(p);
}

void HeartSuit(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon(Shapes::Heart({50, 50}, 78)), SkinShade(Color::FromHex(0xF23F5B), 14, 86))
        .Detail([](Painter& q) {
            q.FillPolygon(Shapes::Heart({34, 64}, 14), SkinSolid(GLOSS));
        })
        .Render(p);
}

void DiamondSuit(Painter& p) {
    Sticker()
        .Part(Sticker::Polygon({{50, 88}, {80, 50}, {50, 12}, {20, 50}}, 3),
              SkinShade(Color::FromHex(0xFF8E3C), 12, 88))
        .Detail([](Painter& q) {
            q.Line({34, 56}, {46, 72}, 4.5f, SkinSolid(GLOSS));
        })
        .Render(p);
}

void Club(Painter& p) {
    // The fourth, smaller circle in the union fills the middle. The point {50, 50} is at least 20
    // units from each lobe's centre while the lobes have radius 18, so a hole would remain there
    // without it.
    const Color green = Color::FromHex(0x42B85A);
    Sticker()
        .Part(Sticker::Polygon({{50, 46}, {36, 10}, {64, 10}}, 2.5f), SkinSolid(green))
        .Part(Sticker::Union({Sticker::Circle({50, 70}, 18), Sticker::Circle({30, 44}, 18),
                              Sticker::Circle({70, 44}, 18), Sticker::Circle({50, 50}, 10)}),
              SkinShade(green, 26, 88))
        .Detail(Gloss({50, 70}, 11))
        .Render(p);
}

using DrawFn = void (*)(Painter&);

// The enum value is the index, so entries must stand in the order of E_SkinIcon. Too many entries
// fail to compile, but too few would compile and leave an empty name and a null function at the
// end, so add the enum value and the row together. The name also goes into the sprite's name, so
// renaming a row changes which baked file is looked up.
constexpr std::array<std::pair<std::string_view, DrawFn>, static_cast<size_t>(E_SkinIcon::COUNT)> SKIN_ICONS{{
    {"apple", Apple},
    {"cherry", Cherry},
    {"orange", Orange},
    {"grapes", Grapes},
    {"cat", Cat},
    {"bear", Bear},
    {"bunny", Bunny},
    {"frog", Frog},
    {"star_face", StarFace},
    {"sparkle", Sparkle},
    {"moon", Moon},
    {"comet", Comet},
    {"diamond", Diamond},
    {"emerald", Emerald},
    {"heart_gem", HeartGem},
    {"amethyst", Amethyst},
    {"lollipop", Lollipop},
    {"candy", Candy},
    {"cupcake", Cupcake},
    {"donut", Donut},
    {"rocket", Rocket},
    {"planet", Planet},
    {"ufo", Ufo},
    {"alien", Alien},
    {"note", Note},
    {"beamed_notes", BeamedNotes},
    {"drum", Drum},
    {"microphone", Microphone},
    {"daisy", Daisy},
    {"tulip", Tulip},
    {"clover", Clover},
    {"blossom", Blossom},
    {"fish", Fish},
    {"starfish", Starfish},
    {"shell", Shell},
    {"octopus", Octopus},
    {"sun", Sun},
    {"rain_cloud", RainCloud},
    {"bolt", Bolt},
    {"snowflake", Snowflake},
    {"spade", Spade},
    {"heart_suit", HeartSuit},
    {"diamond_suit", DiamondSuit},
    {"club", Club},
}};

// The sprite's name, which is also its baked file's.
std::string SpriteName(E_SkinIcon icon) {
    // Apple gives "skin_apple". The view is turned into a string first because a literal and a
    // string_view cannot be joined with +.
    return "skin_" + std::string(SkinIcons::Name(icon));
}

bool CanDraw(E_SkinIcon icon, int size) {
    // This check comes before SKIN_ICONS is indexed, as an unknown value could reach past the
    // table. Sizes below 8 pixels, including zero and negatives, are refused too. The log shows
    // the icon as a number, which still identifies it when it has no name.
    if (!SpriteCache<E_SkinIcon>::Known(icon) || size < 8) {
        eng::Log::Error("art.SkinIcons", "cannot draw skin picture " +
                                             std::to_string(static_cast<int>(icon)) + " at size " +
                                             std::to_string(size));
        return false;
    }
    return true;
}

eng::SpritePtr Named(E_SkinIcon icon, eng::TexturePtr texture) {
    // The texture is handed on by move, so this function's handle must not be used after this
    // line.
    auto sprite = eng::Sprite::Create(std::move(texture));
    sprite->name = SpriteName(icon);
    return sprite;
}

// The kit's copy: baked into the package, painted only when the package lacks it.
eng::SpritePtr KitCopy(E_SkinIcon icon, int size) {
    if (!CanDraw(icon, size)) {
        return nullptr;
    }
    // The scale is pixels per drawing unit, so 256 pixels give 2.56. The name, size, scale and
    // drawing function are passed together, so BakedArt has what it needs to look the picture up
    // or to paint it.
    return Named(icon, BakedArt::Texture(SpriteName(icon), size, size, static_cast<float>(size) / SKIN_BOX,
                                         SKIN_ICONS[static_cast<size_t>(icon)].second));
}

} // namespace

std::string_view SkinIcons::Name(E_SkinIcon icon) {
    // Unknown values get a fixed word instead of an index outside the table. Both results view
    // string literals, so the caller may keep them for as long as the program runs.
    return SpriteCache<E_SkinIcon>::Known(icon) ? SKIN_ICONS[static_cast<size_t>(icon)].first : "unknown";
}

eng::SpritePtr SkinIcons::Render(E_SkinIcon icon, int size) {
    if (!CanDraw(icon, size)) {
        return nullptr;
    }
    // Uses neither the cache nor the baked copies, so each accepted call makes a new sprite from
    // the drawing code at exactly the size asked for.
    return Named(icon, Painter::Bake(size, size, static_cast<float>(size) / SKIN_BOX,
                                     SKIN_ICONS[static_cast<size_t>(icon)].second));
}

eng::SpritePtr SkinIcons::Get(E_SkinIcon icon) {
    // The cache receives KitCopy as a function and supplies the size itself when it calls it. An
    // icon that fails CanDraw makes KitCopy return null instead of a sprite.
    return SpriteCache<E_SkinIcon>::Get(icon, &KitCopy);
}

} // namespace art
