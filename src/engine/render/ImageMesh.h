#pragma once

#include "engine/render/Mesh.h"

namespace eng {

class Image;
class Sprite;

/// Builds the local-space triangles of an interface image in its rectangle: stretched, nine-sliced by
/// the sprite's border, or filled horizontally, vertically or radially from its fill origin.
class ImageMesh {
public:
    /// Replaces the mesh's contents with the image's triangles (none for an empty fill or rectangle).
    static void Build(const Image& image, Mesh& mesh);
    /// The part of the texture a sprite shows, in uv (the whole texture without a sprite).
    [[nodiscard]] static Rect SpriteUv(const Sprite* sprite);

private:
    static void BuildSimple(const Image& image, Rect rect, Rect uv, Mesh& mesh);
    static void BuildSliced(const Sprite& sprite, Rect rect, Rect uv, Mesh& mesh);
    static void BuildFilled(const Image& image, Rect rect, Rect uv, Mesh& mesh);
    static void BuildRadial(int origin, bool clockwise, float amount, Rect rect, Rect uv, Mesh& mesh);
};

} // namespace eng
