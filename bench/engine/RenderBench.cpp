// Offscreen drawing cost of a frame full of small quads: 4,096 coloured images on a 720 × 1280 surface,
// the same images sharing one texture, the interface walk alone (null renderer) to tell the engine's
// share from SDL's rasteriser, and a frame in which nothing changed.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include "AllocationCounter.h"
#include "Spread.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kQuads = 4096;

// A 64 × 64 grid of 8 × 8 images over the design space, each its own colour.
void BuildQuads(const eng::SpritePtr& sprite) {
    eng::SceneObject* root = eng::SceneObject::Create("Canvas");
    root->AddComponent<eng::Canvas>();
    for (int i = 0; i < kQuads; ++i) {
        const int column = i % 64;
        const int row = i / 64;
        eng::SceneObject* object = eng::SceneObject::Create("Quad", root->transform());
        object->transform()->SetLocalPosition({-350.0f + column * 11.0f, -620.0f + row * 19.5f});
        object->transform()->SetRect({8.0f, 8.0f});
        auto* image = object->AddComponent<eng::Image>();
        image->SetColor({column / 63.0f, row / 63.0f, 0.5f, 1.0f});
        image->SetSprite(sprite);
    }
}

void DrawFrames(benchmark::State& state, std::unique_ptr<eng::Renderer> renderer,
                const eng::SpritePtr& sprite) {
    eng::testing::TestEngine test;
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    rendering.SetRenderer(std::move(renderer));
    BuildQuads(sprite);
    // The first frames upload the texture and size the buffers (the frame and the one on screen).
    rendering.DrawFrame();
    rendering.DrawFrame();
    const AllocationCount allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        rendering.DrawFrame();
        rendering.renderer().Present();
    }
    ReportAllocationsPerFrame(state, allocationsBefore);
    state.counters["quads"] = static_cast<double>(rendering.LastFrame().triangles / 2);
    state.counters["drawCalls"] = rendering.LastFrame().drawCalls;
    state.SetItemsProcessed(state.iterations() * kQuads);
    eng::Screen::SetSize(720, 1280);
}

void BM_Offscreen4096ColouredQuads(benchmark::State& state) {
    DrawFrames(state, eng::OffscreenRenderer::Create(720, 1280), nullptr);
}
BENCHMARK(BM_Offscreen4096ColouredQuads)->Unit(benchmark::kMillisecond)->Apply(WithSpread);

void BM_Offscreen4096TexturedQuads(benchmark::State& state) {
    auto texture = std::make_shared<eng::Texture2D>(4, 4, eng::Color32{255, 255, 255, 255});
    DrawFrames(state, eng::OffscreenRenderer::Create(720, 1280), eng::Sprite::Create(texture));
}
BENCHMARK(BM_Offscreen4096TexturedQuads)->Unit(benchmark::kMillisecond)->Apply(WithSpread);

void BM_SceneWalk4096QuadsNullRenderer(benchmark::State& state) {
    DrawFrames(state, std::make_unique<eng::NullRenderer>(), nullptr);
}
BENCHMARK(BM_SceneWalk4096QuadsNullRenderer)->Unit(benchmark::kMillisecond)->Apply(WithSpread);

// Whole engine frames over the same 4,096 quads with nothing changing: the walk is recorded and compared
// with the frame on screen, and nothing is drawn or shown (what deciding that costs).
void BM_QuietFrame4096Quads(benchmark::State& state) {
    eng::testing::TestEngine test;
    auto& rendering = test.engine().GetSystem<eng::RenderSystem>();
    rendering.SetRenderer(eng::OffscreenRenderer::Create(720, 1280));
    BuildQuads(nullptr);
    test.StepFrames(3);
    const AllocationCount allocationsBefore = AllocationCount::Now();
    int sent = 0;
    for (auto _ : state) {
        test.engine().Step();
        sent += rendering.LastFrame().sent ? 1 : 0;
    }
    ReportAllocationsPerFrame(state, allocationsBefore);
    state.counters["frames_drawn"] = sent;
    eng::Screen::SetSize(720, 1280);
}
BENCHMARK(BM_QuietFrame4096Quads)->Unit(benchmark::kMillisecond)->Apply(WithSpread);

} // namespace
