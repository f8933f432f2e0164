/*
 * Paints shapes onto a texture by signed distance. Each fill or stroke method gives Cover a
 * bounding rectangle and a function that is negative inside the shape and positive outside; Cover
 * turns that distance into a coverage per cell, and Blend merges the colour by the current mode.
 * DrawSprite takes its own path, mapping each target cell back into the sprite with SliceAxis and
 * Sample, then meets the others at Blend. Transform, blend mode and softness stay set on the
 * painter until changed, so they must be set before the drawing they are meant for.
 */
#include "ui/art/Painter.h"

#include "ui/art/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Rect Inflate(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

Rect Around(Vector2 centre, float rx, float ry) {
    return {centre.x - rx, centre.y - ry, 2 * rx, 2 * ry};
}

// Measures from a rectangle shrunk by the radius, then takes the radius off again, which rounds
// the corners. For a 10 × 10 rectangle round (0, 0) with radius 2, the point (5, 0) gives qx = 2
// and qy = -3, so 2 + 0 - 2 = 0, on the edge; the centre gives -5.
float RoundedRectDistance(Vector2 p, Rect rect, float radius) {
    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    // A radius above half the shorter side would turn the inner rectangle inside out, so it is
    // capped there and the shape ends as a pill or a circle.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vector2 c = rect.Center();
    const float qx = std::abs(p.x - c.x) - half.x + radius;
    const float qy = std::abs(p.y - c.y) - half.y + radius;
    const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    return outside.Length() + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float len2 = Dot(ba, ba);
    // When both ends coincide the projection would divide by zero; 0 measures from that single
    // point, so such a line is a round dot.
    const float h = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).Length();
}

// Close to the true distance near the edge, which is all anti-aliasing and thin rims need.
float EllipseDistance(Vector2 p, Vector2 centre, Vector2 radii) {
    const Vector2 q = p - centre;
    // k0 is 1 on the edge, and k1 scales the result back to units. With radii (4, 2) the point (5,
    // 0) has k0 = 1.25 and k1 = 0.3125, giving 1.25 × 0.25 / 0.3125 = 1. Both radii must be above
    // zero.
    const float k0 = Vector2{q.x / radii.x, q.y / radii.y}.Length();
    const float k1 = Vector2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
    // k1 is zero at the exact centre, where the formula would be 0 / 0; the shorter radius is the
    // true depth there.
    if (k1 <= 0.0f) {
        return -std::min(radii.x, radii.y);
    }
    return k0 * (k0 - 1.0f) / k1;
}

// Keeps the squared distance to the nearest edge and takes one root at the end. The sign flips at
// each edge crossed on one side of the point, so an odd count means inside, whichever way the
// points wind. It reads v[0] unchecked, so the list must not be empty.
float PolygonDistance(Vector2 p, std::span<const Vector2> v) {
    float best = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const Vector2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        best = std::min(best, Dot(b, b));
        const bool below = p.y >= v[i].y;
        const bool above = p.y < v[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        // An edge counts only when one end is at or below the point's height and the other
        // strictly above. This half-open test keeps a corner at exactly that height from being
        // counted for both edges that pass through it.
        if ((below && above && left) || (!below && !above && !left)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(best);
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    return r < 0.0f ? r + 360.0f : r;
}

Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + std::cos(rad) * radius, centre.y + std::sin(rad) * radius};
}

} // namespace

Paint Paint::Shaded(Color base, float yBottom, float yTop) {
    return Vertical(Theme::Darker(base, 0.08f), yBottom, Theme::Lighter(base, 0.28f), yTop);
}

Color Paint::At(float y) const {
    // Solid paints have equal heights and end here, which also keeps the division below from being
    // by zero.
    if (yTop <= yBottom) {
        return bottom;
    }
    return Color::Lerp(bottom, top, Clamp01((y - yBottom) / (yTop - yBottom)));
}

Painter::Painter(eng::Texture2D& target) : _target(target) {}

eng::TexturePtr Painter::Bake(int width, int height, float scale, const std::function<void(Painter&)>& draw) {
    auto texture = std::make_shared<eng::Texture2D>(width, height);
    texture->filterMode = eng::FilterMode::Bilinear;
    Painter painter(*texture);
    // Unit (0, 0) starts at the corner of the first cell; the drawing may set another transform on
    // the painter it is given.
    painter.SetTransform({0, 0}, scale);
    draw(painter);
    // Has to follow the drawing, so that the applied texture holds the finished cells.
    texture->Apply();
    return texture;
}

void Painter::SetTransform(Vector2 origin, float scale) {
    _origin = origin;
    // Cover and DrawSprite divide by the scale, so zero or a negative value falls back to 1.
    _scale = scale > 0.0f ? scale : 1.0f;
}

// The outline sits at distance `grow`, where coverage is one half, and the fade spans `edge` units
// centred on it. With an edge of 1, distances -0.5, 0 and 0.5 give coverage 1, 0.5 and 0.
template <class Distance>
void Painter::Cover(Rect bounds, const Distance& distance, const Paint& paint, float grow, float softness) {
    // The widest request wins, but never less than one cell: at scale 2 that is 0.5 units. A
    // narrower edge would look jagged.
    const float edge = std::max({softness, _softness, 1.0f / _scale});
    // The box must take in the grown outline and its fade, or soft shadows would be cut off in
    // straight lines.
    bounds = Inflate(bounds, grow + edge);
    // Clamping to the texture clips shapes that hang over its sides; one wholly outside leaves the
    // loops nothing to do.
    const int x0 = std::max(0, static_cast<int>(std::floor(_origin.x + bounds.x * _scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(_origin.y + bounds.y * _scale)));
    const int x1 = std::min(_target.Width(),
                            static_cast<int>(std::ceil(_origin.x + (bounds.x + bounds.width) * _scale)));
    const int y1 = std::min(_target.Height(),
                            static_cast<int>(std::ceil(_origin.y + (bounds.y + bounds.height) * _scale)));
    for (int y = y0; y < y1; ++y) {
        const float py = (static_cast<float>(y) + 0.5f - _origin.y) / _scale;
        // Paint varies only with height, so one colour serves the whole row.
        const Color color = paint.At(py);
        for (int x = x0; x < x1; ++x) {
            // Cells are measured at their centres, hence the half.
            const Vector2 p{(static_cast<float>(x) + 0.5f - _origin.x) / _scale, py};
            const float coverage = Clamp01(0.5f - (distance(p) - grow) / edge);
            if (coverage > 0.0f) {
                Blend(x, y, color, coverage);
            }
        }
    }
}

void Painter::Blend(int x, int y, Color color, float coverage) {
    const Color dst = _target.GetPixel(x, y);
    const float a = color.a * coverage;
    switch (_blend) {
    case E_Blend::Erase:
        // Only the alpha of the paint counts here: the colour left in the cell is kept, and an
        // opaque paint at full coverage clears it.
        _target.SetPixel(x, y, dst.WithAlpha(dst.a * (1.0f - a)));
        return;
    case E_Blend::Max:
        // The winner replaces the colour as well as the alpha; on a tie the cell stays as it was.
        if (a > dst.a) {
            _target.SetPixel(x, y, color.WithAlpha(a));
        }
        return;
    case E_Blend::Over:
        break;
    }
    // Colours are weighted by alpha and divided by the sum, since the texture holds straight
    // alpha. Half-clear paint on a half-clear cell gives 0.75 alpha, two thirds of the colour from
    // the new paint.
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) {
        return;
    }
    const float keep = dst.a * (1.0f - a);
    _target.SetPixel(x, y,
                     {(color.r * a + dst.r * keep) / outA, (color.g * a + dst.g * keep) / outA,
                      (color.b * a + dst.b * keep) / outA, outA});
}

void Painter::FillRect(Rect rect, const Paint& paint) {
    FillRoundedRect(rect, 0.0f, paint);
}

// `grow` moves the outline by true distance, so even a square corner comes out rounded when grown.
void Painter::FillRoundedRect(Rect rect, float radius, const Paint& paint, float grow, float softness) {
    Cover(
        rect, [&](Vector2 p) { return RoundedRectDistance(p, rect, radius); }, paint, grow, softness);
}

void Painter::StrokeRoundedRect(Rect rect, float radius, float thickness, const Paint& paint) {
    // The absolute distance folds inside and outside together, leaving a band half the thickness
    // to each side; the box grows by the outer half.
    Cover(
        Inflate(rect, thickness * 0.5f),
        [&](Vector2 p) { return std::abs(RoundedRectDistance(p, rect, radius)) - thickness * 0.5f; }, paint,
        0.0f, 0.0f);
}

void Painter::FillCircle(Vector2 centre, float radius, const Paint& paint, float grow, float softness) {
    Cover(
        Around(centre, radius, radius), [&](Vector2 p) { return (p - centre).Length() - radius; }, paint,
        grow, softness);
}

void Painter::Ring(Vector2 centre, float radius, float thickness, const Paint& paint, float grow) {
    const float half = thickness * 0.5f;
    Cover(
        Around(centre, radius + half, radius + half),
        [&](Vector2 p) { return std::abs((p - centre).Length() - radius) - half; }, paint, grow, 0.0f);
}

void Painter::FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint, float grow) {
    Cover(
        Around(centre, radii.x, radii.y), [&](Vector2 p) { return EllipseDistance(p, centre, radii); }, paint,
        grow, 0.0f);
}

void Painter::StrokeEllipse(Vector2 centre, Vector2 radii, float thickness, const Paint& paint) {
    const float half = thickness * 0.5f;
    Cover(
        Around(centre, radii.x + half, radii.y + half),
        [&](Vector2 p) { return std::abs(EllipseDistance(p, centre, radii)) - half; }, paint, 0.0f, 0.0f);
}

void Painter::Line(Vector2 a, Vector2 b, float thickness, const Paint& paint, float grow) {
    const float half = thickness * 0.5f;
    const Rect bounds{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(a.x - b.x) + thickness,
                      std::abs(a.y - b.y) + thickness};
    Cover(
        bounds, [&](Vector2 p) { return SegmentDistance(p, a, b) - half; }, paint, grow, 0.0f);
}

void Painter::Arc(Vector2 centre, float radius, float thickness, float from, float to, const Paint& paint,
                  float grow) {
    const float half = thickness * 0.5f;
    // The sweep runs counter-clockwise: 350 to 10 gives 20 degrees, 10 to 350 gives 340. Equal
    // angles or whole turns wrap to 0 and are drawn as a full circle.
    float span = Wrap360(to - from);
    if (span <= 0.0f) {
        span = 360.0f;
    }
    const Vector2 start = OnCircle(centre, radius, from);
    const Vector2 end = OnCircle(centre, radius, from + span);
    Cover(
        Around(centre, radius + half, radius + half),
        [&](Vector2 p) {
            const Vector2 q = p - centre;
            const float angle = std::atan2(q.y, q.x) * 180.0f / std::numbers::pi_v<float>;
            // Inside the sweep the distance is to the ring; elsewhere it is to the nearer end
            // point, which makes the round caps.
            if (Wrap360(angle - from) <= span) {
                return std::abs(q.Length() - radius) - half;
            }
            return std::min((p - start).Length(), (p - end).Length()) - half;
        },
        paint, grow, 0.0f);
}

void Painter::FillPolygon(std::span<const Vector2> points, const Paint& paint, float grow, float softness) {
    // Fewer than three points enclose nothing; this also lets the empty list from Shapes::Crescent
    // through harmlessly.
    if (points.size() < 3) {
        return;
    }
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    for (const Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Cover(
        {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, [&](Vector2 p) { return PolygonDistance(p, points); }, paint,
        grow, softness);
}

namespace {

// Maps a distance along the destination (units) to a cell of the source along one axis.
float SliceAxis(float u, float length, float sourceCells, float border0, float border1, float pixelsPerUnit) {
    if (border0 <= 0.0f && border1 <= 0.0f) {
        return u / length * sourceCells;
    }
    float b0 = border0 / pixelsPerUnit;
    float b1 = border1 / pixelsPerUnit;
    // When the borders do not fit, both shrink in proportion: 20 and 20 on a length of 30 become
    // 15 each, and the middle vanishes.
    if (b0 + b1 > length) {
        const float shrink = length / (b0 + b1);
        b0 *= shrink;
        b1 *= shrink;
    }
    // With length 100, 60 source cells, borders of 20 and one pixel per unit, u = 10 reads cell
    // 10, u = 90 reads 50, and u = 50 reads 20 + 0.5 × 20 = 30.
    if (u < b0) {
        return u / b0 * border0;
    }
    if (u > length - b1) {
        return sourceCells - (length - u) / b1 * border1;
    }
    const float middle = length - b0 - b1;
    return border0 + (middle > 0.0f ? (u - b0) / middle : 0.0f) * (sourceCells - border0 - border1);
}

// Bilinear sample inside the sprite's rectangle, premultiplied so clear cells do not darken edges.
Color Sample(const eng::Texture2D& texture, eng::RectInt rect, float sx, float sy) {
    // Cell centres lie at halves, so a position of 0.5 must read the first cell unmixed.
    const float fx = static_cast<float>(rect.x) + sx - 0.5f;
    const float fy = static_cast<float>(rect.y) + sy - 0.5f;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    auto cell = [&](int x, int y) {
        // Neighbours are held inside the sprite's rectangle, so other pictures on the same texture
        // do not bleed in.
        x = std::clamp(x, rect.x, rect.x + rect.width - 1);
        y = std::clamp(y, rect.y, rect.y + rect.height - 1);
        const Color c = texture.GetPixel(x, y);
        return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    };
    const Color c = Color::Lerp(Color::Lerp(cell(ix, iy), cell(ix + 1, iy), tx),
                                Color::Lerp(cell(ix, iy + 1), cell(ix + 1, iy + 1), tx), ty);
    if (c.a <= 0.0f) {
        return Color::Clear();
    }
    // Back to straight alpha, which Blend expects.
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

} // namespace

// Follows the transform and blend mode, but not the softness: its edges always fade over one cell.
void Painter::DrawSprite(const eng::Sprite& sprite, Rect rect, Color tint) {
    const eng::Texture2D* texture = sprite.Texture().get();
    const eng::RectInt source = sprite.TextureRect();
    if (texture == nullptr || source.width <= 0 || source.height <= 0 || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return;
    }
    const eng::SpriteBorder border = sprite.Border();
    const float ppu = sprite.PixelsPerUnit();
    const int x0 = std::max(0, static_cast<int>(std::floor(_origin.x + rect.x * _scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(_origin.y + rect.y * _scale)));
    const int x1 =
        std::min(_target.Width(), static_cast<int>(std::ceil(_origin.x + (rect.x + rect.width) * _scale)));
    const int y1 =
        std::min(_target.Height(), static_cast<int>(std::ceil(_origin.y + (rect.y + rect.height) * _scale)));
    for (int y = y0; y < y1; ++y) {
        const float v = (static_cast<float>(y) + 0.5f - _origin.y) / _scale - rect.y;
        // A cell centre half a cell or more inside gets full cover, one on the border gets half,
        // so a rectangle lying on cell boundaries stays crisp.
        const float rowCover = Clamp01(std::min(v, rect.height - v) * _scale + 0.5f);
        // Rim cells may have centres just outside the rectangle; clamping makes them read the
        // sprite's outermost cells.
        const float sy =
            SliceAxis(std::clamp(v, 0.0f, rect.height), rect.height, static_cast<float>(source.height),
                      static_cast<float>(border.bottom), static_cast<float>(border.top), ppu);
        for (int x = x0; x < x1; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - _origin.x) / _scale - rect.x;
            const float cover = rowCover * Clamp01(std::min(u, rect.width - u) * _scale + 0.5f);
            const float sx =
                SliceAxis(std::clamp(u, 0.0f, rect.width), rect.width, static_cast<float>(source.width),
                          static_cast<float>(border.left), static_cast<float>(border.right), ppu);
            const Color c = Sample(*texture, source, sx, sy) * tint;
            if (c.a > 0.0f && cover > 0.0f) {
                Blend(x, y, c, cover);
            }
        }
    }
}

} // namespace art
