/*
 * Builds icons from stored closures and paints them in three passes. The shape functions capture
 * their geometry and wait for a painter, a paint and a growth amount, so one closure serves
 * shadow, rim and fill alike. Part, Layer and Detail append steps in call order, and Render
 * replays that list without changing it: a dropped silhouette, then grown ink, then the fills with
 * free drawing between them. Order matters, since later fills cover earlier ones.
 */
#include "ui/art/Sticker.h"

#include "ui/art/Theme.h"

#include <utility>

namespace art {

namespace {

// Shadow in icon-box units: dropped straight down, soft, in the theme's shadow colour.
constexpr float SHADOW_DROP = 3.5f;
constexpr float SHADOW_SOFTNESS = 3.0f;

} // namespace

Paint Sticker::Ink() {
    return Paint::Solid(Theme::INK);
}

Sticker::Shape Sticker::Circle(eng::Vector2 centre, float radius) {
    return [=](Painter& p, const Paint& paint, float grow) { p.FillCircle(centre, radius, paint, grow); };
}

Sticker::Shape Sticker::Ellipse(eng::Vector2 centre, eng::Vector2 radii) {
    return [=](Painter& p, const Paint& paint, float grow) { p.FillEllipse(centre, radii, paint, grow); };
}

Sticker::Shape Sticker::RoundRect(eng::Rect rect, float radius) {
    return [=](Painter& p, const Paint& paint, float grow) { p.FillRoundedRect(rect, radius, paint, grow); };
}

Sticker::Shape Sticker::Polygon(std::vector<eng::Vector2> points, float round) {
    return [points = std::move(points), round](Painter& p, const Paint& paint, float grow) {
        // The rounding is added to the growth of each pass: with round 1 the fill grows by 1 and a
        // 4.5 rim by 5.5, so the rim still shows 4.5 wide.
        p.FillPolygon(points, paint, grow + round);
    };
}

Sticker::Shape Sticker::Capsule(eng::Vector2 a, eng::Vector2 b, float thickness) {
    return [=](Painter& p, const Paint& paint, float grow) { p.Line(a, b, thickness, paint, grow); };
}

Sticker::Shape Sticker::ArcStroke(eng::Vector2 centre, float radius, float thickness, float from, float to) {
    return [=](Painter& p, const Paint& paint, float grow) {
        p.Arc(centre, radius, thickness, from, to, paint, grow);
    };
}

Sticker::Shape Sticker::Frame(eng::Rect rect, float radius, float thickness) {
    return [=](Painter& p, const Paint& paint, float grow) {
        // Growth goes in as extra thickness, once for each edge of the band: 8 thick with a 4.5
        // rim is stroked 17 thick.
        p.StrokeRoundedRect(rect, radius, thickness + 2.0f * grow, paint);
    };
}

Sticker::Shape Sticker::Polyline(std::vector<eng::Vector2> points, float thickness) {
    return [points = std::move(points), thickness](Painter& p, const Paint& paint, float grow) {
        // Starting at the second point means an empty list or a single point draws nothing.
        for (size_t i = 1; i < points.size(); ++i) {
            p.Line(points[i - 1], points[i], thickness, paint, grow);
        }
    };
}

Sticker::Shape Sticker::Cloud(eng::Vector2 at, float scale) {
    auto point = [=](float x, float y) { return eng::Vector2{at.x + x * scale, at.y + y * scale}; };
    return Union({Circle(point(-16, 0), 17 * scale), Circle(point(4, 9), 22 * scale),
                  Circle(point(22, -1), 15 * scale),
                  RoundRect({at.x - 34 * scale, at.y - 17 * scale, 71 * scale, 24 * scale}, 12 * scale)});
}

Sticker::Shape Sticker::Drop(eng::Vector2 centre, float radius) {
    const float side = radius * 0.8660254f; // tangent points 30 degrees above the centre line
    // With radius 10 the base lies 5 above the centre and 8.66 to each side, and the tip 20 above,
    // so the straight sides leave the circle without a kink.
    return Union({Circle(centre, radius), Polygon({{centre.x - side, centre.y + radius * 0.5f},
                                                   {centre.x + side, centre.y + radius * 0.5f},
                                                   {centre.x, centre.y + radius * 2.0f}})});
}

Sticker::Shape Sticker::Union(std::vector<Shape> shapes) {
    // The whole group runs within one pass, so no ink lands between the fills of its members.
    return [shapes = std::move(shapes)](Painter& p, const Paint& paint, float grow) {
        for (const Shape& shape : shapes) {
            shape(p, paint, grow);
        }
    };
}

Sticker::Drawing Sticker::Glint(eng::Vector2 a, eng::Vector2 b, float thickness) {
    return [=](Painter& p) { p.Line(a, b, thickness, Paint::Solid(eng::Color(1, 1, 1, 0.75f))); };
}

Sticker& Sticker::Part(Shape shape, Paint paint) {
    _steps.push_back({E_Step::Part, std::move(shape), paint, {}});
    return *this;
}

Sticker& Sticker::Layer(Shape shape, Paint paint) {
    _steps.push_back({E_Step::Layer, std::move(shape), paint, {}});
    return *this;
}

Sticker& Sticker::Detail(Drawing drawing) {
    // The empty shape must not be called, as an empty std::function throws; Render's shape passes
    // skip Detail steps.
    _steps.push_back({E_Step::Detail, {}, Paint::Solid(eng::Color::Clear()), std::move(drawing)});
    return *this;
}

void Sticker::Render(Painter& painter) const {
    const eng::Vector2 origin = painter.Origin();
    const float scale = painter.Scale();
    const Painter::E_Blend blend = painter.Blending();
    // The shadow is the silhouette grown by the rim, dropped and softened; Max keeps overlaps even.
    const float softness = painter.Softness();
    // The drop is scaled before it is taken off the origin: at scale 1.28 it is 4.48.
    painter.SetTransform({origin.x, origin.y - SHADOW_DROP * scale}, scale);
    painter.SetBlend(Painter::E_Blend::Max);
    painter.SetSoftness(SHADOW_SOFTNESS);
    const Paint shadow = Paint::Solid(Theme::SHADOW);
    for (const Step& step : _steps) {
        if (step.kind != E_Step::Detail) {
            step.shape(painter, shadow, _rim);
        }
    }
    painter.SetTransform(origin, scale);
    painter.SetBlend(blend);
    painter.SetSoftness(softness);
    for (const Step& step : _steps) {
        if (step.kind != E_Step::Detail) {
            step.shape(painter, Ink(), _rim);
        }
    }
    for (const Step& step : _steps) {
        switch (step.kind) {
        case E_Step::Layer:
            // Inked a second time, because fills of earlier steps may have covered the rim laid by
            // the loop above.
            step.shape(painter, Ink(), _rim);
            step.shape(painter, step.paint, 0.0f);
            break;
        case E_Step::Part:
            step.shape(painter, step.paint, 0.0f);
            break;
        case E_Step::Detail:
            step.drawing(painter);
            // A drawing may switch the blend, and only the blend is put back here; a transform or
            // softness it changes must be restored by the drawing itself.
            painter.SetBlend(blend);
            break;
        }
    }
}

} // namespace art
