/*
 * Turns an interface image into quads or a fan inside its own rectangle. Build clears the mesh,
 * works out the local rectangle and the sprite's uv rectangle, and passes both to the builder for
 * the image's type. Fills cut position and uv by the same share, so a partial fill uncovers the
 * picture instead of squeezing it. No state is kept between calls: the result goes only into the
 * mesh passed in.
 */
#include "engine/render/ImageMesh.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// A point of the square [-1, 1]² in a rectangle and in its uv rectangle.
MeshVertex OnSquare(Vector2 s, Rect rect, Rect uv) {
    // Each axis goes from -1..1 to 0..1 first, so s.x = 0 lands halfway across both the rectangle
    // and its uv.
    return {{rect.x + (s.x + 1.0f) * 0.5f * rect.width, rect.y + (s.y + 1.0f) * 0.5f * rect.height},
            {uv.x + (s.x + 1.0f) * 0.5f * uv.width, uv.y + (s.y + 1.0f) * 0.5f * uv.height}};
}

// Where a ray from the centre of [-1, 1]² at the angle (degrees) leaves the square.
Vector2 SquareEdge(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Dividing by the larger component puts the point on the edge: 0° gives (1, 0) and 45° gives
    // the corner (1, 1). The larger one is at least about 0.7, so the division is never by zero.
    const float reach = std::max(std::abs(c), std::abs(s));
    return {c / reach, s / reach};
}

// Part [from, from + share] of a span, share in 0..1, from the low end or the high end.
void Clip(float& start, float& size, float share, bool fromHighEnd) {
    // The start moves before the size shrinks, since it needs the full size. Start 10, size 100
    // and share 0.25 from the high end give start 85 and size 25.
    if (fromHighEnd) {
        start += size * (1.0f - share);
    }
    size *= share;
}

} // namespace

Rect ImageMesh::SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->Texture() || sprite->Texture()->Width() == 0 ||
        sprite->Texture()->Height() == 0) {
        // Returning here also keeps a texture without cells out of the divisions below.
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto w = static_cast<float>(sprite->Texture()->Width());
    const auto h = static_cast<float>(sprite->Texture()->Height());
    const RectInt r = sprite->TextureRect();
    // A sprite 16 cells wide at x = 32 in a texture 128 wide gets u = 0.25 and a uv width of
    // 0.125.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void ImageMesh::Build(const Image& image, Mesh& mesh) {
    mesh.Clear();
    const Rect rect = image.transform()->LocalRect();
    const Sprite* sprite = image.sprite().get();
    const Rect uv = SpriteUv(sprite);
    switch (image.type) {
    case Image::Type::Simple:
        BuildSimple(image, rect, uv, mesh);
        break;
    case Image::Type::Sliced:
        // Without a border only the middle piece would remain, so one quad is enough; this path
        // also honours preserveAspect, which BuildSliced does not receive.
        if (sprite && !sprite->Border().IsZero()) {
            BuildSliced(*sprite, rect, uv, mesh);
        } else {
            BuildSimple(image, rect, uv, mesh);
        }
        break;
    case Image::Type::Filled:
        BuildFilled(image, rect, uv, mesh);
        break;
    }
}

void ImageMesh::BuildSimple(const Image& image, Rect rect, Rect uv, Mesh& mesh) {
    const Sprite* sprite = image.sprite().get();
    if (image.preserveAspect && sprite && sprite->Size().x > 0.0f && sprite->Size().y > 0.0f) {
        const Vector2 size = sprite->Size();
        // The smaller ratio makes both axes fit. A 50 x 100 sprite in a 200 x 100 rectangle gets
        // scale 1 and starts 75 from the left edge, which centres it.
        const float scale = std::min(rect.width / size.x, rect.height / size.y);
        const Vector2 fitted = size * scale;
        rect = {rect.x + (rect.width - fitted.x) * 0.5f, rect.y + (rect.height - fitted.y) * 0.5f, fitted.x,
                fitted.y};
    }
    mesh.AddQuad(rect, uv);
}

void ImageMesh::BuildSliced(const Sprite& sprite, Rect rect, Rect uv, Mesh& mesh) {
    const SpriteBorder border = sprite.Border();
    const float ppu = sprite.PixelsPerUnit();
    const RectInt cells = sprite.TextureRect();
    // Borders in design units, shrunk together when the rectangle is smaller than both of them.
    float left = border.left / ppu;
    float right = border.right / ppu;
    float bottom = border.bottom / ppu;
    float top = border.top / ppu;
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves the middle column
    // no width. The second test rules out a division by zero.
    if (left + right > rect.width && left + right > 0.0f) {
        const float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float shrink = rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // The uv cuts use the border in texture cells, not the shrunk one, so a squeezed border still
    // shows its whole part of the texture.
    const float du = uv.width / static_cast<float>(cells.width);
    const float dv = uv.height / static_cast<float>(cells.height);
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    const std::array<float, 4> us{uv.x, uv.x + border.left * du, uv.x + uv.width - border.right * du,
                                  uv.x + uv.width};
    const std::array<float, 4> vs{uv.y, uv.y + border.bottom * dv, uv.y + uv.height - border.top * dv,
                                  uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Pieces without width or height add nothing, because AddQuad skips them.
            mesh.AddQuad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                         {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
    }
}

void ImageMesh::BuildFilled(const Image& image, Rect rect, Rect uv, Mesh& mesh) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    const bool fromHighEnd = image.fillOrigin == 1;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        Clip(rect.x, rect.width, amount, fromHighEnd);
        Clip(uv.x, uv.width, amount, fromHighEnd);
        mesh.AddQuad(rect, uv);
        break;
    case Image::FillMethod::Vertical:
        Clip(rect.y, rect.height, amount, fromHighEnd);
        Clip(uv.y, uv.height, amount, fromHighEnd);
        mesh.AddQuad(rect, uv);
        break;
    case Image::FillMethod::Radial360:
        // A full turn would end where it started; a plain quad covers the same area.
        if (amount >= 1.0f) {
            mesh.AddQuad(rect, uv);
        } else {
            BuildRadial(image.fillOrigin, image.fillClockwise, amount, rect, uv, mesh);
        }
        break;
    }
}

void ImageMesh::BuildRadial(int origin, bool clockwise, float amount, Rect rect, Rect uv, Mesh& mesh) {
    // Origins 0..3 start at the bottom, right, top and left edge; the sweep runs in the square [-1, 1]²
    // so that the share shown matches the amount whatever the rectangle's aspect.
    constexpr std::array<float, 4> kStartAngles{-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStartAngles[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    // Angles grow counter-clockwise because y points up here.
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    std::array<MeshVertex, 7> corners; // centre, start edge point, up to four square corners, end point
    std::size_t count = 0;
    corners[count++] = OnSquare({0.0f, 0.0f}, rect, uv);
    corners[count++] = OnSquare(SquareEdge(start), rect, uv);
    // Square corners sit at 45° + k·90°; take every one the sweep passes, in sweep order.
    float corner = clockwise ? 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f)
                             : 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f);
    // Counter-clockwise from -90°, (-90 - 45) / 90 is -1.5, which rounds up to -1 and gives the
    // corner at -45°; clockwise it rounds down to -2 and gives -135°.
    if (corner == start) {
        corner += direction * 90.0f;
    }
    // The direction factor makes the angle travelled positive both ways. An amount of 0.25 from
    // -90° counter-clockwise sweeps 90°: the corner at -45° is 45° along and is taken, the one at
    // 45° is 135° along and is not. The count limit keeps a slot for the end point.
    while ((corner - start) * direction < sweep && count < corners.size() - 1) {
        corners[count++] = OnSquare(SquareEdge(corner), rect, uv);
        corner += direction * 90.0f;
    }
    corners[count++] = OnSquare(SquareEdge(start + direction * sweep), rect, uv);
    mesh.AddFan(std::span<const MeshVertex>(corners.data(), count));
}

} // namespace eng
