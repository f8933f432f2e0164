#include "app/MainLoop.h"

#include "app/DemoScene.h"
#include "app/DevOpenBonus.h"
#include "app/DevOpenGame.h"
#include "app/DevOpenPopup.h"
#include "app/DevOpenTab.h"
#include "app/GameBoot.h"
#include "data/LanguageTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocaleLanguage.h"
#include "engine/platform/PackageLocator.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/WindowEvents.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameConfig.h"
#include "frame/GameSettings.h"
#include "platform/DialogProvider.h"
#include "platform/SdlNativeDialog.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace app {

namespace {
constexpr const char* kModule = "app";
// Set by SIGTERM and SIGINT.
volatile std::sig_atomic_t g_stopSignal = 0;

// Why no new file can be made in a folder (by making one and removing it); empty when one can.
std::string CannotWriteInto(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / (".glintra-write-test-" + std::to_string(::getpid()));
    const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        return std::strerror(errno);
    }
    ::close(file);
    ::unlink(probe.c_str());
    return {};
}
} // namespace

int MainLoop::Run() {
    if (!CanWriteScreenshot()) {
        return 1;
    }
    StopOnSignals();
    eng::Engine::Options clocks;
    if (_options.headless) {
        clocks.frameClock = std::make_unique<eng::FixedStepFrameClock>(1.0 / StartFrameRate());
    }
    eng::Engine engine(std::move(clocks));
    eng::Application::SetTargetFrameRate(StartFrameRate());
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
        // A window has a desktop to show native alerts on; headless runs keep the answering stand-in.
        platform::DialogProvider::Use(std::make_unique<platform::SdlNativeDialog>());
    }

    // The first scene is built at the end of the first frame, as every scene load is.
    if (_options.demo) {
        engine.RegisterScene(DemoScene::kName, [] { DemoScene::Build(); });
        engine.RequestSceneLoad(DemoScene::kName);
    } else {
        GameBoot::Prepare(RunInfo(), !_options.headless, _strPackage, _options.language);
        GameBoot::LoadFirstScene();
        if (_options.openGame) {
            DevOpenGame::Start(_options.openGame->level, _options.openGame->group);
        }
        if (_options.openBonusLevel) {
            DevOpenBonus::Start(*_options.openBonusLevel);
        }
        if (const std::optional<E_Resource> popup = DevOpenPopup::ResourceOf(_options.openPopup)) {
            DevOpenPopup::Start(*popup);
        }
        if (const std::optional<E_Place> tab = DevOpenTab::PlaceOf(_options.openTab)) {
            DevOpenTab::Start(*tab);
        }
    }
    const bool shotWritten = RunFrames(engine, events.get(), rendering);
    GameBoot::Finish();
    return shotWritten ? 0 : 1;
}

void MainLoop::StopOnSignals() {
    // Installed before SDL starts, which then leaves these signals to us.
    struct sigaction action {};
    action.sa_handler = [](int) { g_stopSignal = 1; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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
    // A data folder of the flags replaces the default one, which is then not even made.
    std::optional<eng::PlatformPaths> paths =
        _options.dataDir.empty()
            ? eng::PlatformPaths::Resolve(environment, executable)
            : eng::PlatformPaths::WithDataFolder(environment, executable, _options.dataDir);
    if (!paths) {
        eng::Log::Error(kModule, "cannot use the data folder '" + _options.dataDir + "'");
        return false;
    }
    (void)paths->SetPackagePath(package.folder); // it exists: it holds the settings file
    if (const std::string reason = CannotWriteInto(paths->PersistentDataPath()); !reason.empty()) {
        eng::Log::Error(kModule, "the data folder '" + paths->PersistentDataPath().string() +
                                     "' cannot be written: " + reason);
        return false;
    }
    eng::DeviceInfo device = eng::DeviceInfo::Detect(environment, paths->PersistentDataPath());
    if (!_options.deviceId.empty()) {
        device.OverrideDeviceId(_options.deviceId);
    }
    if (_options.deviceLanguage) {
        device.OverrideLanguage(*_options.deviceLanguage);
    }
    eng::Platform::Install(std::move(*paths), std::move(device));
    return true;
}

std::string MainLoop::RunInfo() const {
    // The language asked for; a choice stored by an earlier run is read later, by the boot.
    const std::string language =
        _options.language
            ? LanguageTable::Of(*_options.language).tag
            : "of the device (" +
                  (_options.deviceLanguage
                       ? std::string("--device-lang")
                       : eng::LocaleLanguage::LocaleFromEnvironment(eng::Environment::Process())) +
                  ")";
    return std::string("glintra ") + GameConfig::DEV_VERSION + " (" +
           std::to_string(GameConfig::BUNDLE_VERSION_CODE) +
           "); flags: " + (_options.commandLine.empty() ? "none" : _options.commandLine) + "; language " +
           language + "; screen " + std::to_string(eng::Screen::width()) + "x" +
           std::to_string(eng::Screen::height()) + (_options.headless ? " offscreen" : " window") +
           "; system " + eng::Platform::operatingSystem();
}

bool MainLoop::CanWriteScreenshot() const {
    if (_options.screenshotPath.empty()) {
        return true;
    }
    const std::filesystem::path folder = std::filesystem::absolute(_options.screenshotPath).parent_path();
    if (const std::string reason = CannotWriteInto(folder); !reason.empty()) {
        eng::Log::Error(kModule,
                        "the screenshot cannot be written into '" + folder.string() + "': " + reason);
        return false;
    }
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
        eng::Log::Error(kModule, "no window could be opened; without a display, run with --headless");
        return false;
    }
    eng::Log::Info(kModule, std::string("drawing with SDL's ") + renderer->DriverName() + " renderer");
    rendering.SetRenderer(std::move(renderer));
    return true;
}

bool MainLoop::RunFrames(eng::Engine& engine, eng::WindowEvents* events, eng::RenderSystem& rendering) {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    bool shotWritten = true;
    // Every end (the window closed, a quit in the game, a signal, the flags' limit) is a quit request;
    // the frame after it takes the game to the background, where it stores what it keeps.
    for (int frames = 0; !engine.HasStopped(); ++frames) {
        if (events) {
            events->Pump();
        }
        if (!eng::Application::IsQuitRequested() && IsDone(frames)) {
            eng::Application::Quit();
        }
        if (eng::Application::IsQuitRequested() && !_shotTaken) {
            shotWritten = WriteScreenshot(rendering);
        }
        engine.Step();
        KeepFlagFrameRate();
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
    return shotWritten;
}

bool MainLoop::WriteScreenshot(eng::RenderSystem& rendering) {
    // The scene as it was when the quit came, before the background frame changes it.
    _shotTaken = true;
    if (_options.screenshotPath.empty()) {
        return true;
    }
    rendering.DrawFrame();
    if (!rendering.SaveScreenshot(_options.screenshotPath)) {
        return false;
    }
    eng::Log::Info(kModule, "screenshot written to " + _options.screenshotPath);
    return true;
}

int MainLoop::StartFrameRate() const {
    return _options.fps.value_or(AppOptions::DEFAULT_FPS);
}

void MainLoop::KeepFlagFrameRate() const {
    const int gameRate = eng::Application::targetFrameRate();
    if (_options.fps && gameRate != *_options.fps) {
        eng::Log::Info(kModule, "frame rate " + std::to_string(*_options.fps) +
                                    " from --fps kept over the game's " + std::to_string(gameRate));
        eng::Application::SetTargetFrameRate(*_options.fps);
    }
}

bool MainLoop::IsDone(int frames) const {
    if (g_stopSignal != 0) {
        return true;
    }
    if (_options.frames && frames >= *_options.frames) {
        return true;
    }
    // Frame time: real seconds in a window, fixed steps when headless.
    return _options.seconds && eng::Time::realtimeSinceStartup() + 1e-9 >= *_options.seconds;
}

} // namespace app
