// Frame cost of many simultaneous tweens: 4,096 interface cells, each with an image, a world move and a
// colour tween running (looping, so they never end). One iteration = one engine frame.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

#include "AllocationCounter.h"
#include "Spread.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCells = 4096;

// The cells hang under one moved root, as interface objects hang under a canvas.
struct Cells {
    eng::testing::TestEngine test;

    explicit Cells(bool withTweens) {
        eng::DOTween::SetTweensCapacity(2 * kCells, 16);
        eng::SceneObject* root = eng::SceneObject::Create("Canvas");
        root->transform()->SetLocalPosition({-360.0f, -640.0f, 0.0f});
        for (int i = 0; i < kCells; ++i) {
            eng::SceneObject* cell = eng::SceneObject::Create("cell", root->transform());
            const auto x = static_cast<float>(i % 64) * 11.0f;
            const auto y = static_cast<float>(i / 64) * 20.0f;
            cell->transform()->SetLocalPosition({x, y, 0.0f});
            auto* image = cell->AddComponent<eng::Image>();
            if (withTweens) {
                eng::DOMove(cell->transform(), {x - 300.0f, 640.0f - y, 0.0f},
                            0.5f + static_cast<float>(i % 7) * 0.1f)
                    .SetEase(eng::Ease::InOutQuad)
                    .SetLoops(-1, eng::LoopType::Yoyo);
                eng::DOColor(image, eng::Color::FromHex(0x3366CC, 0.5f),
                             0.3f + static_cast<float>(i % 5) * 0.1f)
                    .SetLoops(-1, eng::LoopType::Yoyo);
            }
        }
        test.StepFrames(3); // past the first frame's start-up work
    }
};

void RunFrames(benchmark::State& state, bool withTweens) {
    Cells cells(withTweens);
    const AllocationCount allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        cells.test.engine().Step();
    }
    ReportAllocationsPerFrame(state, allocationsBefore);
    const auto tweens = withTweens ? eng::TweenSystem::Current().ActiveTweenCount() : 0u;
    state.counters["tweens"] = static_cast<double>(tweens);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tweens));
}

// 8,192 tweens (a move and a colour per cell) advancing in one frame.
void BM_TweenFrame_4096MovePlusColour(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_TweenFrame_4096MovePlusColour)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

// The same cells without tweens: what the frame costs anyway, to subtract.
void BM_TweenFrame_4096CellsNoTweens(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_TweenFrame_4096CellsNoTweens)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

} // namespace
