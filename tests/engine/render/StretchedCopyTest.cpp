#include "engine/graphics/Texture2D.h"
#include "engine/render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Color32;
using eng::RenderVertex;

constexpr int kWidth = 200;
constexpr int kHeight = 160;

// A quad as the render system hands it over: corners lower left, lower right, upper right, upper left of
// the design space (y up), so on the surface bottom left, bottom right, top right, top left; uv v = 0 at
// the texture's top row.
struct Quad {
    float left, top, right, bottom; // surface pixels
    float u0, v0, u1, v1;           // texel rectangle, v0 above v1
    Color32 tint;
};

void AddQuad(const Quad& q, std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({q.left, q.bottom, q.tint, q.u0, q.v1});
    vertices.push_back({q.right, q.bottom, q.tint, q.u1, q.v1});
    vertices.push_back({q.right, q.top, q.tint, q.u1, q.v0});
    vertices.push_back({q.left, q.top, q.tint, q.u0, q.v0});
    for (const int index : {0, 1, 3, 1, 2, 3}) {
        indices.push_back(first + index);
    }
}

// A texture with a different colour and alpha in every cell, so that any other sampling shows.
eng::TexturePtr Pattern(eng::FilterMode filter) {
    auto texture = std::make_shared<eng::Texture2D>(16, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            texture->SetPixel32(x, y,
                                {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 21),
                                 static_cast<std::uint8_t>((x * y * 7) % 256),
                                 static_cast<std::uint8_t>(255 - (x + y) * 6)});
        }
    }
    texture->filterMode = filter;
    texture->Apply();
    return texture;
}

// SDL's software renderer stretches a filtered rectangle, or one that crosses the surface's edge, through
// a scratch surface it allocates each time; the renderer draws such rectangles from kept stretched copies
// instead. The first frame that draws a stretch is SDL's own way, the next one is from the copy: both
// must give the same pixels, exactly.
TEST(StretchedCopies, DrawExactlyWhatSdlDrawsItself) {
    const Color32 white{255, 255, 255, 255};
    const Color32 tint{200, 120, 60, 180};
    struct Case {
        const char* what;
        eng::FilterMode filter;
        std::vector<Quad> quads;
    };
    const Case cases[] = {
        {"bilinear, enlarged", eng::FilterMode::Bilinear, {{20, 30, 120, 110, 0, 0, 1, 1, white}}},
        {"bilinear, tinted and faded", eng::FilterMode::Bilinear, {{20, 30, 120, 110, 0, 0, 1, 1, tint}}},
        {"bilinear, part of the texture shrunk (a nine-slice middle)",
         eng::FilterMode::Bilinear,
         {{50, 40, 55, 43, 4 / 16.0f, 3 / 12.0f, 12 / 16.0f, 9 / 12.0f, white}}},
        {"bilinear, corners between pixels (particles)",
         eng::FilterMode::Bilinear,
         {{10.6f, 20.3f, 47.9f, 61.2f, 0, 0, 1, 1, tint}}},
        {"bilinear, across the top left edge",
         eng::FilterMode::Bilinear,
         {{-30, -20, 60, 50, 0, 0, 1, 1, white}}},
        {"bilinear, across the bottom right edge",
         eng::FilterMode::Bilinear,
         {{150, 120, 230, 190, 0, 0, 1, 1, tint}}},
        {"unfiltered, across the edge", eng::FilterMode::Point, {{-10, 100, 50, 200, 0, 0, 1, 1, white}}},
        {"a run of stretched, plain and again stretched rectangles in one call",
         eng::FilterMode::Bilinear,
         {{0, 0, 64, 48, 0, 0, 1, 1, white},
          {70, 10, 86, 22, 0, 0, 1, 1, tint},
          {90, 60, 190, 150, 0, 0, 1, 1, tint},
          {100, 70, 140, 100, 0, 0, 1, 1, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = eng::OffscreenRenderer::Create(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        const eng::TexturePtr texture = Pattern(c.filter);
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        for (const Quad& quad : c.quads) {
            AddQuad(quad, vertices, indices);
        }
        const auto frame = [&] {
            renderer->Clear({0.2f, 0.4f, 0.6f, 1.0f});
            renderer->DrawTriangles(texture, vertices, indices);
            renderer->Present();
            eng::Texture2D shot(kWidth, kHeight);
            EXPECT_TRUE(renderer->ReadPixels({0, 0, kWidth, kHeight}, shot, 0, 0));
            renderer->ReleaseUnusedTextures();
            return shot.Pixels();
        };
        const std::vector<Color32> sdl = frame();
        EXPECT_EQ(renderer->StretchedCopyCount(), 0u) << "the first sight of a stretch is SDL's";
        const std::vector<Color32> copied = frame();
        EXPECT_GE(renderer->StretchedCopyCount(), 1u) << "the second is drawn from a copy";
        ASSERT_EQ(sdl.size(), copied.size());
        int differing = 0;
        for (std::size_t i = 0; i < sdl.size(); ++i) {
            differing += sdl[i] == copied[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
}

// A copy is kept while frames draw it and dropped after a drawn frame that does not; frames that draw
// nothing at all (skipped) keep it.
TEST(StretchedCopies, LiveAsLongAsDrawnFramesUseThem) {
    auto renderer = eng::OffscreenRenderer::Create(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    const eng::TexturePtr texture = Pattern(eng::FilterMode::Bilinear);
    std::vector<RenderVertex> stretched;
    std::vector<int> stretchedIndices;
    AddQuad({20, 30, 120, 110, 0, 0, 1, 1, {255, 255, 255, 255}}, stretched, stretchedIndices);
    std::vector<RenderVertex> plain;
    std::vector<int> plainIndices;
    AddQuad({0, 0, 16, 12, 0, 0, 1, 1, {255, 255, 255, 255}}, plain, plainIndices);
    const auto frame = [&](const std::vector<RenderVertex>* vertices, const std::vector<int>* indices) {
        if (vertices) {
            renderer->DrawTriangles(texture, *vertices, *indices);
        }
        renderer->ReleaseUnusedTextures();
    };
    frame(&stretched, &stretchedIndices);
    frame(&stretched, &stretchedIndices);
    EXPECT_EQ(renderer->StretchedCopyCount(), 1u);
    frame(nullptr, nullptr);
    frame(nullptr, nullptr);
    EXPECT_EQ(renderer->StretchedCopyCount(), 1u) << "frames that drew nothing keep it";
    frame(&plain, &plainIndices);
    EXPECT_EQ(renderer->StretchedCopyCount(), 0u) << "a drawn frame without it drops it";
}

} // namespace
