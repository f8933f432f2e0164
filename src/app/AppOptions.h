#pragma once

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// The command line of the glintra program.
class AppOptions {
public:
    /// Draw offscreen instead of opening a window (fixed frame step of 1/fps).
    bool headless = false;
    /// Quit after this many seconds (frame time; real time in a window) or frames.
    std::optional<double> seconds;
    std::optional<int> frames;
    /// PNG written from the last frame when the program quits; empty = none.
    std::string screenshotPath;
    /// Persistent data folder instead of the user's default; empty = default.
    std::string dataDir;
    /// Application package folder instead of the one found beside the program or installed; empty = found.
    std::string packageDir;
    /// Device identifier to use instead of the stored one; empty = stored.
    std::string deviceId;
    /// The player's choice of language, stored as the language popup stores it; none = keep.
    std::optional<eng::SystemLanguage> language;
    /// The device's language instead of the one the environment names; used only while none is chosen.
    std::optional<eng::SystemLanguage> deviceLanguage;
    /// Frames per second the loop aims for, from --fps; it wins over the rate the game's config table
    /// sets. Without the flag: `DEFAULT_FPS` until the game sets its own.
    std::optional<int> fps;
    static constexpr int DEFAULT_FPS = 60;
    /// Window or offscreen surface size in pixels.
    int width = 450;
    int height = 800;
    /// A popup to open straight after the boot (development): its E_Resource name; empty = none.
    std::string openPopup;
    /// A screen to open straight after the boot (development): the tile game of a level's group.
    struct OpenGame {
        int level = 1;
        int group = 0;
    };
    std::optional<OpenGame> openGame;
    /// A lobby tab to switch to straight after the boot (development): MAP, SHOP, SKIN, SETTING; empty =
    /// none.
    std::string openTab;
    /// The bonus stage in a level's colours straight after the boot (development); empty = none.
    std::optional<int> openBonusLevel;
    /// Show the engine's demonstration scene instead of the game.
    bool demo = false;
    /// Print the usage and exit.
    bool help = false;
    /// The arguments as given, for the run's log.
    std::string commandLine;

    struct ParseResult;
    /// Parses the arguments after the program name; "--flag value" and "--flag=value" both work.
    [[nodiscard]] static ParseResult Parse(std::span<const std::string_view> arguments);
    /// The --help text.
    [[nodiscard]] static std::string Usage();
};

/// Parsed options, or the reason they cannot be (an unknown flag, a missing or bad value).
struct AppOptions::ParseResult {
    AppOptions options;
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

} // namespace app
