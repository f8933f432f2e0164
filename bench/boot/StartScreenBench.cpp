// The real start screen, held there by a stopped boot (a boot that ends takes it away), drawn offscreen
// at the default window size (450 × 800): what a steady frame allocates (goal: nothing, neither `malloc`
// nor `operator new`) and costs, as the game runs it with its loading squares chasing (a frame draws only
// when something on screen changed: here every sixth frame), drawn in full every time, and with nothing
// changing at all.
#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/ResetRegistry.h"

#include "AllocationCounter.h"
#include "Spread.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

class StartScreen {
public:
    StartScreen() {
        Debug::bWrite = false;                 // only errors reach the console
        ResetRegistry::Instance()->ResetAll(); // what an earlier run in this process held goes
        const eng::Environment environment =
            eng::Environment::FromVariables({{"LANG", "en_US.UTF-8"}, {"HOME", test.TempDir().string()}});
        eng::PlatformPaths paths = eng::PlatformPaths::Resolve(environment, test.TempDir() / "glintra");
        paths.SetPersistentDataPath(test.TempDir() / "data");
        paths.SetPackagePath(GLINTRA_PACKAGE_DIR);
        eng::Platform::Install(std::move(paths),
                               eng::DeviceInfo::Detect(environment, test.TempDir() / "data"));
        (void)GameSettings::Instance()->Load(GLINTRA_PACKAGE_DIR, {});
        AssetBundleManager::Configure(ContentEnvironment::FromSettings(
            *GameSettings::Instance(), eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
        ContainerScene::Register();
        ReconnectScene::Register();
        rendering().SetRenderer(eng::OffscreenRenderer::Create(kWidth, kHeight));
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        // A boot that ends takes the start screen away: hold it there by stopping the boot in the first
        // frame, before it starts, however fast this run's boot would end. (So early, the screen hides
        // its error panel again when it first shows.)
        test.StepFrames(1);
        Container::Instance()->StopBoot(E_BootFailure::NO_CONNECTION, "held on the start screen");
        test.StepFrames(120); // past the fade-in and the services' first ticks
        held = Shown();
    }
    [[nodiscard]] static bool Shown() {
        return Container::HasInstance() && Container::Instance()->initScreen &&
               Container::Instance()->initScreen->gameObject()->activeInHierarchy();
    }
    /// The loading squares back on, chasing as they do while the boot runs (a stopped boot hides them).
    static void ShowTheLoadingSquares() { Container::Instance()->initScreen->goLoading->SetActive(true); }
    ~StartScreen() { eng::Screen::SetSize(720, 1280); }

    eng::RenderSystem& rendering() { return test.engine().GetSystem<eng::RenderSystem>(); }

    eng::testing::TestEngine test;
    bool held = false;
};

void BM_StartScreenSteadyFrame(benchmark::State& state) {
    StartScreen screen;
    if (!screen.held) {
        state.SkipWithError("the start screen did not show");
        return;
    }
    StartScreen::ShowTheLoadingSquares();
    screen.test.StepFrames(12);
    const AllocationCount before = AllocationCount::Now();
    for (auto _ : state) {
        screen.test.engine().Step();
    }
    ReportAllocationsPerFrame(state, before);
    state.counters["drawCalls"] = screen.rendering().LastFrame().drawCalls;
}
BENCHMARK(BM_StartScreenSteadyFrame)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

void BM_StartScreenDrawnInFull(benchmark::State& state) {
    StartScreen screen;
    if (!screen.held) {
        state.SkipWithError("the start screen did not show");
        return;
    }
    const AllocationCount before = AllocationCount::Now();
    for (auto _ : state) {
        screen.rendering().DrawFrame();
        screen.rendering().renderer().Present();
    }
    ReportAllocationsPerFrame(state, before);
    state.counters["drawCalls"] = screen.rendering().LastFrame().drawCalls;
}
BENCHMARK(BM_StartScreenDrawnInFull)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

// The held start screen as the stopped boot leaves it, loading squares hidden: a frame in which nothing
// on screen changes (the logic, the walk, and the comparison with the frame on screen; nothing is drawn).
void BM_StartScreenQuietFrame(benchmark::State& state) {
    StartScreen screen;
    if (!screen.held) {
        state.SkipWithError("the start screen did not show");
        return;
    }
    const AllocationCount before = AllocationCount::Now();
    int sent = 0;
    for (auto _ : state) {
        screen.test.engine().Step();
        sent += screen.rendering().LastFrame().sent ? 1 : 0;
    }
    ReportAllocationsPerFrame(state, before);
    state.counters["frames_drawn"] = sent;
}
BENCHMARK(BM_StartScreenQuietFrame)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);

} // namespace
