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
/// (a window, or offscreen when headless), builds the first scene and runs frames until the engine has
/// stopped. Every end (window closed, a quit in the game, SIGTERM or SIGINT, the end of --seconds or
/// --frames) is a quit request, so the game goes through its loss of focus and pause before the end;
/// the screenshot shows the frame before that.
class MainLoop {
public:
    explicit MainLoop(AppOptions options) : _options(std::move(options)) {}

    /// Runs to the end; the process exit status (0, or 1 when the renderer or screenshot failed).
    [[nodiscard]] int Run();

private:
    /// Installs the folders, device id and language the game reads (flags override the defaults); false
    /// (logged) when there is no application package, or the data folder cannot be made or written.
    [[nodiscard]] bool InstallPlatform();
    /// Whether the screenshot asked for can be written (checked before the run; the reason logged).
    [[nodiscard]] bool CanWriteScreenshot() const;
    [[nodiscard]] bool OpenRenderer(eng::RenderSystem& rendering);
    /// The first line of the run's log: version, flags, language, screen and system.
    [[nodiscard]] std::string RunInfo() const;
    /// SIGTERM and SIGINT end the run as a quit does.
    static void StopOnSignals();
    /// False when the screenshot could not be written.
    [[nodiscard]] bool RunFrames(eng::Engine& engine, eng::WindowEvents* events,
                                 eng::RenderSystem& rendering);
    /// The frame rate the run starts with (the flag's, else the default).
    [[nodiscard]] int StartFrameRate() const;
    /// Puts the --fps rate back when the game set its own (its config table is read during the boot).
    void KeepFlagFrameRate() const;
    /// Whether a signal came or the flags' limit is reached.
    [[nodiscard]] bool IsDone(int frames) const;
    /// Writes the screenshot asked for, once; false when it could not be.
    [[nodiscard]] bool WriteScreenshot(eng::RenderSystem& rendering);

    AppOptions _options;
    bool _shotTaken = false;
    /// The package folder used and how it was found, for the run's log.
    std::string _strPackage;
};

} // namespace app
