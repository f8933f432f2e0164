// The real start screen after its boot, drawn offscreen at the default window size (450 × 800): what a
// steady frame allocates (goal: nothing, neither `malloc` nor `operator new`) and costs, as the game runs
// it (a frame draws only when something on screen changed: here the loading squares, every sixth
// frame), drawn in full every time, and with nothing changing at all.
#include "boot/ContainerScene.h"
#include "boot/ReconnectScene.h"
#include "content/AssetBundleManager.h"
#include "data/JsonManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "ui/LoadingIndicator.h"

#include "AllocationCounter.h"
#include "Spread.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

class StartScreen {
public:
    StartScreen() {
        Debug::bWrite = false; // only errors reach the console
        const eng::Environment environment =
            eng::Environment::FromVariables({{"LANG", "en_US.UTF-8"}, {"HOME", test.TempDir().string()}});
        eng::PlatformPaths paths = eng::PlatformPaths::Resolve(environment, test.TempDir() / "glintra");
        paths.SetPersistentDataPath(test.TempDir() / "data");
        paths.SetPackagePath(GLINTRA_PACKAGE_DIR);
        eng::Platform::Install(std::move(paths),
                               eng::DeviceInfo::Detect(environment, test.TempDir() / "data"));
        GameSettings settings;
        (void)settings.Load(GLINTRA_PACKAGE_DIR, {});
        AssetBundleManager::Configure(ContentEnvironment::FromSettings(
            settings, eng::Platform::paths(), [] { return &PlayerPrefsManager::Store(); }));
        ContainerScene::Register();
        ReconnectScene::Register();
        rendering().SetRenderer(eng::OffscreenRenderer::Create(kWidth, kHeight));
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        // The bundle copy runs on the request worker: give it frames and real time.
        for (int frame = 0; frame < 600 && !JsonManager::Instance()->HasTextAssetSource(); ++frame) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        booted = JsonManager::Instance()->HasTextAssetSource();
        test.StepFrames(120); // past the fade-in and the services' first ticks
    }
    ~StartScreen() { eng::Screen::SetSize(720, 1280); }

    eng::RenderSystem& rendering() { return test.engine().GetSystem<eng::RenderSystem>(); }

    eng::testing::TestEngine test;
    bool booted = false;
};

void BM_StartScreenSteadyFrame(benchmark::State& state) {
    StartScreen screen;
    if (!screen.booted) {
        state.SkipWithError("the boot did not finish");
        return;
    }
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
    if (!screen.booted) {
        state.SkipWithError("the boot did not finish");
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

// The start screen with its loading squares stopped: a frame in which nothing on screen changes (the
// logic, the walk, and the comparison with the frame on screen; nothing is drawn).
void BM_StartScreenQuietFrame(benchmark::State& state) {
    StartScreen screen;
    auto* indicator = eng::FindObjectOfType<LoadingIndicator>();
    if (!screen.booted || !indicator) {
        state.SkipWithError("the boot did not finish");
        return;
    }
    indicator->SetEnabled(false);
    screen.test.StepFrames(2);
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
