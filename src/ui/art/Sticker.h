#pragma once

#include "ui/art/Painter.h"

#include <functional>
#include <vector>

namespace art {

/// The kit's one drawing style for icons: filled parts inside a shared plum ink rim, over a soft drop
/// shadow. Parts are shapes that can be painted grown outwards, so the rim and the shadow follow the
/// union of the parts exactly.
class Sticker {
public:
    /// Paints a shape with a paint, pushed outwards by `grow` units.
    using Shape = std::function<void(Painter&, const Paint&, float grow)>;
    /// Free drawing between the fills: faces, glints, holes.
    using Drawing = std::function<void(Painter&)>;

    /// Rim width in painter units (icons are drawn in a 100-unit box).
    static constexpr float RIM = 4.5f;

    explicit Sticker(float rim = RIM) : _rim(rim) {}

    /// A part of the silhouette: it shares the outer rim and the shadow and is filled in order.
    Sticker& Part(Shape shape, Paint paint);
    /// A part laid over the earlier ones with an ink rim of its own.
    Sticker& Layer(Shape shape, Paint paint);
    /// Drawing done in order between the fills, with no rim.
    Sticker& Detail(Drawing drawing);

    /// Shadow, then every part's rim, then fills and details in the order added. Meant for a clear area:
    /// the shadow replaces weaker alpha beneath it.
    void Render(Painter& painter) const;

    /// The ink of rims and line details.
    [[nodiscard]] static Paint Ink();

    // Shapes for parts, in painter units.
    [[nodiscard]] static Shape Circle(eng::Vector2 centre, float radius);
    [[nodiscard]] static Shape Ellipse(eng::Vector2 centre, eng::Vector2 radii);
    [[nodiscard]] static Shape RoundRect(eng::Rect rect, float radius);
    /// A polygon; `round` softens its corners by growing it that much.
    [[nodiscard]] static Shape Polygon(std::vector<eng::Vector2> points, float round = 0.0f);
    [[nodiscard]] static Shape Capsule(eng::Vector2 a, eng::Vector2 b, float thickness);
    /// A thick arc with round caps, angles in degrees counter-clockwise.
    [[nodiscard]] static Shape ArcStroke(eng::Vector2 centre, float radius, float thickness, float from,
                                         float to);
    /// A thick rounded-rectangle rim.
    [[nodiscard]] static Shape Frame(eng::Rect rect, float radius, float thickness);
    /// A chain of round-capped segments through the points.
    [[nodiscard]] static Shape Polyline(std::vector<eng::Vector2> points, float thickness);
    /// A puffy cloud about 80 units wide at scale 1, centred near `at`.
    [[nodiscard]] static Shape Cloud(eng::Vector2 at, float scale);
    /// A drop of water: round below, pointed above.
    [[nodiscard]] static Shape Drop(eng::Vector2 centre, float radius);
    /// Several shapes painted as one part.
    [[nodiscard]] static Shape Union(std::vector<Shape> shapes);
    /// A white gloss stroke.
    [[nodiscard]] static Drawing Glint(eng::Vector2 a, eng::Vector2 b, float thickness);

private:
    enum class E_Step { Part, Layer, Detail };
    struct Step {
        E_Step kind;
        Shape shape;
        Paint paint;
        Drawing drawing;
    };

    std::vector<Step> _steps;
    float _rim;
};

} // namespace art
