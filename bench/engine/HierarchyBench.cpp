// Frame cost of a large hierarchy, of a press raycast over a full canvas, and of trigger contacts for a
// bonus-stage-sized rain of boxes.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include "AllocationCounter.h"
#include "Spread.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Swings its object left and right a little every frame.
class Swinger : public eng::Behaviour {
protected:
    void Update() override {
        const eng::Vector3 p = transform()->localPosition();
        // The sign flips before it is used, so the first move goes left and the next one undoes
        // it. With equal frame times of 0.02 s, x goes 10, 9.98, 10, so the object stays near its
        // start however many iterations run, yet its transform changes in every frame.
        _phase = -_phase;
        transform()->SetLocalPosition({p.x + _phase * eng::Time::deltaTime(), p.y, p.z});
    }

private:
    float _phase = 1.0f;
};

void BM_HierarchyStep(benchmark::State& state) {
    constexpr int kRoots = 50;
    constexpr int kChildren = 100;
    eng::testing::TestEngine test;
    (void)test.engine().GetSystem<eng::EventSystem>();
    // 50 roots with 100 children each give 5,000 swinging objects. The roots carry no Swinger, so
    // the moves are all in the children's local positions.
    for (int r = 0; r < kRoots; ++r) {
        eng::SceneObject* root = eng::SceneObject::Create("Root" + std::to_string(r));
        for (int c = 0; c < kChildren; ++c) {
            eng::SceneObject::Create("Child", root->transform())->AddComponent<Swinger>();
        }
    }
    test.StepFrames(1); // Start calls out of the way
    // Taken after the objects are built and the first frame has run, so that their allocations
    // don't count towards the steady frames.
    const AllocationCount allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        test.engine().Step();
    }
    ReportAllocationsPerFrame(state, allocationsBefore);
    state.counters["objects"] = static_cast<double>(test.engine().ObjectCount());
}
BENCHMARK(BM_HierarchyStep)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

// 1,000 elements: 10 panels of 10 × 10 cells, every fifth cell a button; the press lands where a panel,
// a cell and a button overlap.
void BM_PressRaycast(benchmark::State& state) {
    eng::Screen::SetSize(720, 1280);
    eng::testing::TestEngine test;
    eng::EventSystem& events = test.engine().GetSystem<eng::EventSystem>();
    eng::SceneObject* canvas = eng::SceneObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    int elements = 0;
    for (int p = 0; p < 10; ++p) {
        eng::SceneObject* panel = eng::SceneObject::Create("Panel", canvas->transform());
        panel->transform()->SetRect({700, 110});
        panel->transform()->SetLocalPosition({0, -580.0f + p * 120.0f, 0});
        panel->AddComponent<eng::Image>();
        ++elements;
        // A panel and its 99 cells make 100 elements, so ten panels reach exactly 1,000.
        for (int c = 0; c < 99 && elements < 1000; ++c) {
            eng::SceneObject* cell = eng::SceneObject::Create("Cell", panel->transform());
            cell->transform()->SetRect({60, 10});
            // Eleven columns 66 apart and nine rows 10 apart: cell 0 sits at (-330, -40) in its
            // panel, cell 98 at (330, 40).
            cell->transform()->SetLocalPosition({-330.0f + (c % 11) * 66.0f, -40.0f + (c / 11) * 10.0f, 0});
            cell->AddComponent<eng::Image>();
            if (c % 5 == 0) {
                cell->AddComponent<eng::Button>();
            }
            ++elements;
        }
    }
    // The first panel's y of -580 plus cell 0's offset of -40 gives -620, and cell 0 is a button
    // because 0 % 5 is 0. Changing the layout above means moving this point too.
    const eng::Vector2 point = eng::Screen::CanvasToScreen({-330, -620});
    // Checked before the timing, so that a layout change can't quietly turn this into a
    // measurement of a press that hits no button.
    if (!events.ButtonAt(point)) {
        state.SkipWithError("the press point misses every button");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.TopmostTarget(point));
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_PressRaycast)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

// 300 falling boxes and one catcher trigger: one contact step, the boxes moving between steps.
void BM_TriggerStep(benchmark::State& state) {
    constexpr int kBoxes = 300;
    eng::testing::TestEngine test;
    eng::SceneObject* catcher = eng::SceneObject::Create("Catcher");
    catcher->transform()->SetLocalPosition({0, -451, 0});
    auto* trigger = catcher->AddComponent<eng::BoxCollider2D>();
    trigger->size = {240, 50};
    trigger->isTrigger = true;
    std::vector<eng::Transform*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        eng::SceneObject* box = eng::SceneObject::Create("Pixel");
        // The multipliers share no factor with 660 or 1380, so the 300 boxes all get different x
        // and different y values, spread over the whole fall instead of arriving together.
        box->transform()->SetLocalPosition({-330.0f + (i * 37 % 660), 740.0f - (i * 53 % 1380), 0});
        box->AddComponent<eng::BoxCollider2D>()->size = {20, 20};
        boxes.push_back(box->transform());
    }
    eng::Physics2D& physics = test.engine().GetSystem<eng::Physics2D>();
    for (auto _ : state) {
        for (eng::Transform* box : boxes) {
            eng::Vector3 p = box->localPosition();
            // A box below -640 goes back to the top: one at -640 still drops to -660, then returns
            // to 740. This keeps the rain passing the catcher for any number of iterations.
            p.y = p.y < -640.0f ? 740.0f : p.y - 20.0f;
            box->SetLocalPosition(p);
        }
        // Runs the trigger phase alone instead of a whole engine step. Moving the boxes is still
        // inside the timed loop, so its cost is part of the result.
        physics.RunPhase(eng::FramePhase::Triggers);
    }
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

} // namespace
