/*
 * Builds an engine whose time is moved by the test and whose files live in a temporary folder. The
 * constructor gives the engine both clocks, keeps plain pointers to them, and then installs the
 * platform with fixed paths and device id. Stepping by seconds or until a condition ends in
 * StepFrames, which runs the engine one step at a time.
 */
#include "engine/testing/TestEngine.h"

#include "engine/platform/Platform.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace eng::testing {

namespace {
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    // Process id, counter and random number together keep folders apart, both within one process
    // and between test processes running at once.
    const auto name = "glintra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                      std::to_string(random());
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    return path;
}
} // namespace

TestEngine::TestEngine(double frameStep) : _tempDir(MakeTempDir()) {
    auto frameClock = std::make_unique<FixedStepFrameClock>(frameStep);
    auto wallClock = std::make_unique<ManualWallClock>();
    // The engine will own the clocks, so these pointers are taken before the moves and are valid
    // only while it lives.
    _frameClock = frameClock.get();
    _wallClock = wallClock.get();
    Engine::Options options;
    options.frameClock = std::move(frameClock);
    options.wallClock = std::move(wallClock);
    _engine = std::make_unique<Engine>(std::move(options));
    InstallPlatform();
}

void TestEngine::InstallPlatform() {
    const Environment environment = Environment::FromVariables({{"LANG", "en_US.UTF-8"}});
    PlatformPaths paths = PlatformPaths::Resolve(environment, _tempDir / "bin" / "glintra");
    paths.SetPersistentDataPath(_tempDir / "data");
    paths.SetPackagePath(_tempDir / "package");
    DeviceInfo device = DeviceInfo::Detect(environment, paths.PersistentDataPath());
    device.OverrideDeviceId("test-device");
    Platform::Install(std::move(paths), std::move(device));
}

TestEngine::~TestEngine() {
    // The engine goes first, so it is gone before its folder is deleted. The error code overload
    // keeps a failed removal from throwing out of the destructor.
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_tempDir, ignored);
}

void TestEngine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine->Step();
    }
}

void TestEngine::StepSeconds(double seconds) {
    // Rounding absorbs floating-point error in the division. At 1/60 s, 0.5 s gives 30 frames, and
    // 0.001 s rounds to 0 and is raised to 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / _frameClock->Step())));
    StepFrames(frames);
}

bool TestEngine::StepUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A condition that already holds runs no frame. The deadline uses real time, independent of
    // the engine's clocks.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestEngine::SetFocus(bool hasFocus) {
    _engine->SendApplicationFocus(hasFocus);
}
void TestEngine::SetPaused(bool paused) {
    _engine->SendApplicationPause(paused);
}

} // namespace eng::testing
