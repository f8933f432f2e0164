// The game's heaviest frames: the spread of the largest picture (48 × 48 cells, about 2,300 pixels in 19
// groups, each pixel with its tweens), a steady tile-game frame with taps at ten a second and streaks in
// flight, and the spread drawn offscreen at 720 × 1280.

#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/UserInfo.h"
#include "data/tables/TableTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "game/Game.h"
#include "game/GameModule.h"
#include "game/InGamePixel.h"
#include "game/PackagePictures.h"
#include "game/PixelColorDataManager.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "support/ModuleScene.h"
#include "support/TestPlatform.h"
#include "ui/CommonResourceBuilder.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int BIG_LEVEL = 901;
constexpr int SIDE = 48;
constexpr int BIG_PIXELS = 2300;

// The game folder in a scene of its own, as the tests build it.
class GameWorld {
public:
    GameWorld() {
        (void)test_support::InstallPlatform(test.TempDir() / "data", GLINTRA_PACKAGE_DIR);
        LocalDataManager::Instance()->SetUID("bench");
        PlayerPrefsManager::SetUID("bench");
        game_test::ServeTablesAndPictures();
        test_support::RegisterModuleScene("GameBench",
                                          [](ModuleContext& context) { GameModule::Install(context); });
        eng::SceneManager::LoadScene("GameBench");
        test.StepFrames(2);
        TableManager::Instance()->LoadAllData([](bool) {});
        UserInfo::Instance()->Initialize();
        UserInfo::Instance()->selectLevel = 1;
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
        PixelColorData picture;
        picture.w = SIDE;
        picture.h = SIDE;
        for (int i = 0; i < SIDE * SIDE; ++i) {
            picture.colors.push_back({(i % 7) / 6.0f, (i % 11) / 10.0f, 0.5f, i < BIG_PIXELS ? 1.0f : 0.0f});
        }
        PixelColorDataManager::Instance()->Put(BIG_LEVEL, picture);
    }
    ~GameWorld() { table_test::StopServingTexts(); }

    /// Opens the big picture anew (its record removed first) and spreads its groups.
    void Spread() {
        LocalDataManager::Instance()->Delete(
            LocalDataManager::Instance()->GetPath(PixelManager::GetSaveName(BIG_LEVEL)));
        PixelManager* model = PixelManager::Instance();
        (void)model->OpenSaveData(BIG_LEVEL);
        model->CreateBrandNew(BIG_LEVEL);
    }

    eng::testing::TestEngine test;
};

double Milliseconds(std::chrono::steady_clock::duration d_) {
    return std::chrono::duration<double, std::milli>(d_).count();
}

// The spread's worst frame of game logic (the null renderer draws nothing): the frame that makes the
// groups and starts every pixel's tweens, and each frame while they fly.
void BM_SpreadOfTheLargestPicture(benchmark::State& state) {
    GameWorld world;
    double worst = 0.0;
    double opening = 0.0;
    double firstOpening = -1.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Spread();
        world.test.StepFrames(1);
        const double took = Milliseconds(std::chrono::steady_clock::now() - start);
        // The first opening also fills the pixel pool (3,000 pixels from the template, once per run).
        if (firstOpening < 0.0) {
            firstOpening = took;
        } else {
            opening = std::max(opening, took);
        }
        for (int frame = 0; frame < 150; ++frame) {
            const auto before = std::chrono::steady_clock::now();
            world.test.StepFrames(1);
            worst = std::max(worst, Milliseconds(std::chrono::steady_clock::now() - before));
        }
    }
    state.counters["pixels"] = PixelManager::Instance()->totalPixelCount();
    state.counters["groups"] = static_cast<double>(PixelManager::Instance()->pixelGroupList().size());
    state.counters["first_opening_frame_ms"] = firstOpening;
    state.counters["opening_frame_ms"] = opening;
    state.counters["worst_flight_frame_ms"] = worst;
}
BENCHMARK(BM_SpreadOfTheLargestPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tile-game frames at 60 per second with a correct tap every sixth frame (ten a second), so streaks are
// always in flight; allocations are counted over every frame, tap frames included.
void BM_TileGameFrameWithTapsAtTenASecond(benchmark::State& state) {
    GameWorld world;
    PixelManager* model = PixelManager::Instance();
    (void)model->OpenSaveData(1);
    model->CreateBrandNew(1);
    world.test.StepSeconds(3.0);
    Game* game = Game::Instance();
    std::vector<Pixel*> pixels = model->pixelList();
    const auto restart = [&] {
        game->Show(pixels, model->pixelGroupList().front()->arrImagePixel, 0);
        game->SetReady();
    };
    restart();
    for (int warm = 0; warm < 120; ++warm) { // every pool and buffer at its size
        if (warm % 6 == 0) {
            game->OnClickButton(game->usePixelList().front()->typeIndex());
        }
        world.test.StepFrames(1);
    }
    restart();
    std::size_t frames = 0;
    int tapsLeft = static_cast<int>(pixels.size()) - 8;
    const AllocationCount allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        if (frames % 6 == 0 && tapsLeft-- > 0) {
            game->OnClickButton(game->usePixelList().front()->typeIndex());
        }
        world.test.StepFrames(1);
        ++frames;
    }
    ReportAllocationsPerFrame(state, allocationsBefore); // one frame per iteration
}
BENCHMARK(BM_TileGameFrameWithTapsAtTenASecond)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Drawing one frame of the spread in flight offscreen at 720 × 1280.
void BM_DrawTheSpreadOffscreen(benchmark::State& state) {
    GameWorld world;
    eng::RenderSystem& rendering = world.test.engine().GetSystem<eng::RenderSystem>();
    rendering.SetRenderer(eng::OffscreenRenderer::Create(720, 1280));
    world.Spread();
    world.test.StepFrames(20); // mid-burst: every pixel shown and moving
    for (auto _ : state) {
        rendering.DrawFrame();
    }
    state.counters["pixels"] = PixelManager::Instance()->totalPixelCount();
}
BENCHMARK(BM_DrawTheSpreadOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
