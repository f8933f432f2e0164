#pragma once

#include "app/AppOptions.h"

#include <string>

namespace eng {
class Engine;
class RenderSystem;
class WindowEvents;
} // namespace eng

namespace app {

/// The program's life: installs the platform facts, makes the engine, its event system and its renderer
/// (a window, or offscreen when headless), builds the first scene, runs frames until told to stop, and writes
/// the screenshot on the way out.
class MainLoop {
public:
    explicit MainLoop(AppOptions options) : _options(std::move(options)) {}

    /// Runs to the end; the process exit status (0, or 1 when the renderer or screenshot failed).
    [[nodiscard]] int Run();

private:
    /// Installs the folders, device id and language the game reads (flags override the defaults); false
    /// (logged) when there is no application package or data folder.
    [[nodiscard]] bool InstallPlatform();
    [[nodiscard]] bool OpenRenderer(eng::RenderSystem& rendering);
    void RunFrames(eng::Engine& engine, eng::WindowEvents* events);
    /// The frame rate the run starts with (the flag's, else the default).
    [[nodiscard]] int StartFrameRate() const;
    /// Puts the --fps rate back when the game set its own (its config table is read during the boot).
    void KeepFlagFrameRate() const;
    [[nodiscard]] bool IsDone(int frames) const;

    AppOptions _options;
    /// The package folder used and how it was found, for the run's log.
    std::string _strPackage;
};

} // namespace app
