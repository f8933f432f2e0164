#include "app/MainLoop.h"

#include "app/DemoScene.h"
#include "app/DevOpenGame.h"
#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PackageLocator.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/WindowEvents.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameSettings.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace app {

namespace {
constexpr const char* kModule = "app";
}

int MainLoop::Run() {
    eng::Engine::Options clocks;
    if (_options.headless) {
        clocks.frameClock = std::make_unique<eng::FixedStepFrameClock>(1.0 / _options.fps);
    }
    eng::Engine engine(std::move(clocks));
    eng::Application::SetTargetFrameRate(_options.fps);
    if (!InstallPlatform()) {
        return 1;
    }
    // Input first, then the event system that sends its presses to the interface.
    engine.GetSystem<eng::InputSystem>();
    engine.GetSystem<eng::EventSystem>();

    auto& rendering = engine.GetSystem<eng::RenderSystem>();
    if (!OpenRenderer(rendering)) {
        return 1;
    }
    std::unique_ptr<eng::WindowEvents> events;
    if (!_options.headless) {
        events = std::make_unique<eng::WindowEvents>(engine, rendering.renderer());
    }

    // The first scene is built at the end of the first frame, as every scene load is.
    if (_options.demo) {
        engine.RegisterScene(DemoScene::kName, [] { DemoScene::Build(); });
        engine.RequestSceneLoad(DemoScene::kName);
    } else {
        GameBoot::Prepare(!_options.headless, _strPackage, _options.language);
        GameBoot::LoadFirstScene();
        if (_options.openGame) {
            DevOpenGame::Start(_options.openGame->level, _options.openGame->group);
        }
    }
    RunFrames(engine, events.get());
    GameBoot::Finish();

    if (!_options.screenshotPath.empty()) {
        rendering.DrawFrame();
        if (!rendering.SaveScreenshot(_options.screenshotPath)) {
            return 1;
        }
        eng::Log::Info(kModule, "screenshot written to " + _options.screenshotPath);
    }
    return 0;
}

bool MainLoop::InstallPlatform() {
    const eng::Environment environment = eng::Environment::Process();
    const std::filesystem::path executable = eng::PlatformPaths::ExecutablePath();
    const eng::PackageLocator::Result package =
        eng::PackageLocator::Find(_options.packageDir, executable, GameSettings::FILE_NAME);
    if (!package.found()) {
        eng::Log::Error(kModule, package.error + " (choose one with --package DIR)");
        return false;
    }
    _strPackage = package.Describe();
    eng::PlatformPaths paths = eng::PlatformPaths::Resolve(environment, executable);
    (void)paths.SetPackagePath(package.folder); // it exists: it holds the settings file
    if (!_options.dataDir.empty() &&
        !paths.SetPersistentDataPath(std::filesystem::absolute(_options.dataDir))) {
        eng::Log::Error(kModule, "cannot use the data folder '" + _options.dataDir + "'");
        return false;
    }
    eng::DeviceInfo device = eng::DeviceInfo::Detect(environment, paths.PersistentDataPath());
    if (!_options.deviceId.empty()) {
        device.OverrideDeviceId(_options.deviceId);
    }
    if (_options.deviceLanguage) {
        device.OverrideLanguage(*_options.deviceLanguage);
    }
    eng::Platform::Install(std::move(paths), std::move(device));
    return true;
}

bool MainLoop::OpenRenderer(eng::RenderSystem& rendering) {
    if (_options.headless) {
        auto offscreen = eng::OffscreenRenderer::Create(_options.width, _options.height);
        if (!offscreen) {
            return false;
        }
        rendering.SetRenderer(std::move(offscreen));
        return true;
    }
    eng::SdlWindowRenderer::Options window;
    window.width = _options.width;
    window.height = _options.height;
    auto renderer = eng::SdlWindowRenderer::Create(window);
    if (!renderer) {
        eng::Log::Error(kModule, "no window could be opened (run with --headless without a display)");
        return false;
    }
    eng::Log::Info(kModule, std::string("drawing with SDL's ") + renderer->DriverName() + " renderer");
    rendering.SetRenderer(std::move(renderer));
    return true;
}

void MainLoop::RunFrames(eng::Engine& engine, eng::WindowEvents* events) {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    for (int frames = 0; !IsDone(frames);) {
        if (events) {
            events->Pump();
        }
        engine.Step();
        ++frames;
        const int fps = eng::Application::targetFrameRate();
        if (!_options.headless && fps > 0) {
            // Hold the target rate; after a stall, start counting again from now instead of racing.
            nextFrame +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            const auto now = Clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_until(nextFrame);
            } else {
                nextFrame = now;
            }
        }
    }
}

bool MainLoop::IsDone(int frames) const {
    if (eng::Application::IsQuitRequested()) {
        return true;
    }
    if (_options.frames && frames >= *_options.frames) {
        return true;
    }
    // Frame time: real seconds in a window, fixed steps when headless.
    return _options.seconds && eng::Time::realtimeSinceStartup() + 1e-9 >= *_options.seconds;
}

} // namespace app
