// The bonus stage's busiest frames: about 45 pixels in the air, the catcher swept across the band by the
// pointer, the trigger checks of every pixel against it and the catch effects, game logic only (the
// null renderer draws nothing).

#include "bonus/BonusModule.h"
#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/UserInfo.h"
#include "data/tables/TableTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "frame/ContainerRouting.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "game/GameModule.h"
#include "game/PackagePictures.h"
#include "popups/PopupsModule.h"
#include "support/ModuleScene.h"
#include "support/TestPlatform.h"
#include "ui/CommonResourceBuilder.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The game, popups and bonus folders in a scene of their own, as the tests build them.
class BonusWorld {
public:
    BonusWorld() {
        (void)test_support::InstallPlatform(test.TempDir() / "data", GLINTRA_PACKAGE_DIR);
        LocalDataManager::Instance()->SetUID("bench");
        PlayerPrefsManager::SetUID("bench");
        game_test::ServeTablesAndPictures();
        test_support::RegisterModuleScene("BonusBench", [](ModuleContext& context) {
            GameModule::Install(context);
            PopupsModule::Install(context);
            BonusModule::Install(context);
        });
        eng::SceneManager::LoadScene("BonusBench");
        test.StepFrames(2);
        TableManager::Instance()->LoadAllData([](bool) {});
        UserInfo::Instance()->Initialize();
        eng::DOTween::Init();
        eng::DOTween::SetTweensCapacity(3000, 1000);
    }
    ~BonusWorld() { table_test::StopServingTexts(); }

    /// One frame with the pointer held at a point of the sweep.
    void Frame(int nFrame_) {
        const float x = 380.0f * std::sin(static_cast<float>(nFrame_) * 0.045f);
        test.engine().GetSystem<eng::InputSystem>().QueuePointerMove(
            eng::Screen::CanvasToScreen({x, PixelReceiver::HOME_Y - 30}));
        test.StepFrames(1);
    }

    eng::testing::TestEngine test;
};

// Frames at 60 per second from 3 s into the rain (every pool at its size, the air full) to 12 s; the
// allocations are counted over every frame and told apart by what the frame did (a catch frame is one
// where a pixel left play at the catcher or below the stage).
void BM_BonusStageBusiestFrame(benchmark::State& state) {
    BonusWorld world;
    BonusModule::OpenBonus(1);
    world.test.StepSeconds(PixelShowerGame::HINT_DELAY + 0.05);
    auto& input = world.test.engine().GetSystem<eng::InputSystem>();
    input.QueuePointerDown(eng::Screen::CanvasToScreen({0, PixelReceiver::HOME_Y - 30}));
    int frame = 0;
    for (; frame < 180; ++frame) {
        world.Frame(frame);
    }
    PixelShowerGame* stage = PixelShowerGame::Instance();
    // Frames by what happened in them: nothing but falling, a release, a catch.
    enum Kind { QUIET, RELEASE, CATCH, KINDS };
    std::array<double, KINDS> allocations{};
    std::array<double, KINDS> counts{};
    double inAir = 0;
    int mostInAir = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount::Now().mallocs; // malloc itself, operator new included
        const int released = stage->pixelIndex();
        const int caughtOrLost = stage->acquireCoin();
        const int falling = stage->nowShowPixel();
        world.Frame(frame++);
        const Kind kind = stage->pixelIndex() != released                                           ? RELEASE
                          : stage->acquireCoin() != caughtOrLost || stage->nowShowPixel() < falling ? CATCH
                                                                                                    : QUIET;
        allocations[kind] += static_cast<double>(AllocationCount::Now().mallocs - before);
        ++counts[kind];
        inAir += stage->nowShowPixel();
        mostInAir = std::max(mostInAir, stage->nowShowPixel());
        ++frames;
    }
    double total = 0;
    for (const double a : allocations) {
        total += a;
    }
    state.counters["allocations_per_frame"] = total / static_cast<double>(frames);
    state.counters["allocations_quiet_frame"] = allocations[QUIET] / std::max(1.0, counts[QUIET]);
    state.counters["allocations_release_frame"] = allocations[RELEASE] / std::max(1.0, counts[RELEASE]);
    state.counters["allocations_catch_frame"] = allocations[CATCH] / std::max(1.0, counts[CATCH]);
    state.counters["pixels_in_air"] = inAir / static_cast<double>(frames);
    state.counters["most_pixels_in_air"] = mostInAir;
}
BENCHMARK(BM_BonusStageBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(540);

} // namespace
