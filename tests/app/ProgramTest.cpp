#include "support/ChildProcess.h"

#include "app/DemoScene.h"
#include "data/LifeManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/SerializableList.h"
#include "data/TimerItem.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace apptest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kProgram = GLINTRA_EXECUTABLE;

class Program : public ::testing::Test {
protected:
    // Runs the program to its end and returns its exit status (-1 when it had to be killed).
    int Run(std::vector<std::string> arguments, const std::string& program = kProgram) {
        arguments.insert(arguments.begin(), program);
        std::string error;
        auto child = ChildProcess::Start({arguments, Environment(), output, -1}, error);
        EXPECT_NE(child, nullptr) << error;
        if (!child) {
            return -1;
        }
        return child->Wait(60s).value_or(-1);
    }
    [[nodiscard]] std::string Path(const char* name) const { return (test.TempDir() / name).string(); }
    // Keeps the program's data folder (and device id file) and its configuration inside the test's folder.
    [[nodiscard]] std::vector<std::string> Environment() const {
        return {"XDG_DATA_HOME=" + test.TempDir().string(), "XDG_CONFIG_HOME=" + Path("config"),
                "SDL_AUDIODRIVER=dummy"};
    }

    eng::testing::TestEngine test; // for its temporary folder
    std::string output = Path("output.txt");
};

// How many distinct colours a texture holds, up to a small limit.
int DistinctColours(const eng::Texture2D& texture, int limit = 8) {
    std::vector<eng::Color32> seen;
    for (const eng::Color32& cell : texture.Pixels()) {
        if (std::find(seen.begin(), seen.end(), cell) == seen.end()) {
            seen.push_back(cell);
            if (static_cast<int>(seen.size()) >= limit) {
                break;
            }
        }
    }
    return static_cast<int>(seen.size());
}

TEST_F(Program, HeadlessRunWritesAScreenshotOfTheDemo) {
    const std::string shot = Path("shot.png");
    const std::string data = Path("data");
    ASSERT_EQ(Run({"--demo", "--headless", "--frames", "5", "--screenshot", shot, "--data-dir", data}), 0)
        << ReadText(output);
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(data) / "device-id")); // the platform used the folder
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 450);
    EXPECT_EQ(image->Height(), 800);
    EXPECT_GE(DistinctColours(*image), 8);

    ASSERT_EQ(
        Run({"--headless", "--seconds", "0.1", "--fps", "30", "--size", "300x500", "--screenshot", shot}), 0);
    const eng::TexturePtr small = eng::PngCodec::ReadFile(shot);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Width(), 300);
    EXPECT_EQ(small->Height(), 500);
}

TEST_F(Program, EachRunsLogBeginsWithWhatRanWhereAndOnlyTheNewestThirtyAreKept) {
    const std::filesystem::path logs = std::filesystem::path(Path("data")) / "Log";
    std::filesystem::create_directories(logs);
    for (int second = 10; second < 40; ++second) {
        std::ofstream(logs / ("20200101_1200" + std::to_string(second) + "_Nexo.txt"));
    }
    ASSERT_EQ(
        Run({"--headless", "--frames", "3", "--size", "300x500", "--lang", "ko", "--data-dir", Path("data")}),
        0)
        << ReadText(output);
    std::vector<std::filesystem::path> runs;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
        if (entry.path().filename().string().ends_with("_Nexo.txt")) {
            runs.push_back(entry.path());
        }
    }
    std::sort(runs.begin(), runs.end());
    ASSERT_EQ(runs.size(), 30u);
    EXPECT_NE(runs.front().filename(), "20200101_120010_Nexo.txt") << "the oldest went";
    const std::string text = ReadText(runs.back().string());
    const std::string first = text.substr(0, text.find('\n'));
    utsname system{};
    ASSERT_EQ(::uname(&system), 0);
    for (const std::string& part :
         {std::string("glintra 1.6.0"), std::string("--headless --frames 3 --size 300x500"),
          std::string("language ko"), std::string("screen 300x500"), std::string(system.sysname),
          std::string(system.release)}) {
        EXPECT_NE(first.find(part), std::string::npos) << part << " in: " << first;
    }
}

TEST_F(Program, AWindowWithoutADisplayIsAnErrorThatNamesHeadless) {
    std::filesystem::create_directories(Path("runtime"));
    std::vector<std::string> environment = Environment();
    // No X server, no Wayland socket: nowhere to open a window.
    environment.insert(environment.end(),
                       {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + Path("runtime")});
    std::string error;
    auto glintra = ChildProcess::Start(
        {{kProgram, "--frames", "5", "--data-dir", Path("data")}, environment, output}, error);
    ASSERT_NE(glintra, nullptr) << error;
    EXPECT_EQ(glintra->Wait(60s).value_or(-1), 1) << ReadText(output);
    EXPECT_NE(ReadText(output).find("no display"), std::string::npos) << ReadText(output);
    EXPECT_NE(ReadText(output).find("--headless"), std::string::npos) << ReadText(output);
}

TEST_F(Program, UnusableFoldersOfTheFlagsStopTheRunAtOnceWithTheReason) {
    // Not writable, for a user and for root alike.
    const std::string unwritable = ::geteuid() == 0 ? "/proc/self" : "/";
    const struct {
        const char* name;
        std::vector<std::string> flags;
        const char* says;
    } cases[] = {
        {"data folder", {"--data-dir", unwritable}, "cannot be written"},
        {"screenshot folder",
         {"--data-dir", Path("data"), "--screenshot", Path("missing") + "/shot.png"},
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{kProgram, "--headless", "--seconds", "100000"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        std::vector<std::string> environment = Environment();
        environment.push_back("XDG_DATA_HOME=" + Path("default"));
        std::string error;
        auto glintra = ChildProcess::Start({arguments, environment, output}, error);
        ASSERT_NE(glintra, nullptr) << error;
        EXPECT_EQ(glintra->Wait(20s).value_or(-1), 1) << "the long run never began: " << ReadText(output);
        EXPECT_NE(ReadText(output).find(c.says), std::string::npos) << ReadText(output);
        EXPECT_EQ(ReadText(output).find("moved the damaged store aside"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Path("default"))) << "the default folder is not used";
    }
}

TEST_F(Program, UnknownFlagIsAnErrorWithStatus2AndHelpIsNot) {
    EXPECT_EQ(Run({"--no-such-flag"}), 2);
    EXPECT_NE(ReadText(output).find("unknown option '--no-such-flag'"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(ReadText(output).find("--headless"), std::string::npos);
}

TEST_F(Program, FindsItsPackageByFlagThenBesideItselfThenInTheShareFolder) {
    namespace fs = std::filesystem;
    // The built program copied into a prefix laid out like an install (a copy, since the program finds
    // itself through /proc/self/exe, which a link would lead back to the build folder).
    const fs::path prefix = test.TempDir() / "prefix";
    const fs::path program = prefix / "bin/glintra";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share");
    fs::copy_file(kProgram, program);
    const fs::path built = fs::path(kProgram).parent_path() / "package";
    const fs::path beside = prefix / "bin/package";
    const fs::path share = prefix / "share/glintra";
    const auto used = [&](const fs::path& folder, const char* origin) {
        return "application package: " + folder.string() + " (" + origin + ")";
    };
    const std::vector<std::string> run{"--headless", "--frames", "1"};

    EXPECT_EQ(Run(run, program), 1);
    const std::string missing = ReadText(output);
    EXPECT_NE(missing.find("no application package"), std::string::npos) << missing;
    EXPECT_NE(missing.find(beside.string() + " (beside the executable)"), std::string::npos) << missing;
    EXPECT_NE(missing.find(share.string() + " (installed share folder)"), std::string::npos) << missing;
    EXPECT_NE(missing.find("--package"), std::string::npos) << missing;

    // Installed: the share folder, with the user's configuration read over the shipped settings.
    fs::create_directory_symlink(built, share);
    fs::create_directories(Path("config") + "/glintra");
    std::ofstream(Path("config") + "/glintra/settings.json") << R"({"net.connectTimeoutSeconds": 4})";
    ASSERT_EQ(Run(run, program), 0) << ReadText(output);
    EXPECT_NE(ReadText(output).find(used(share, "installed share folder")), std::string::npos)
        << ReadText(output);
    EXPECT_NE(ReadText(output).find("settings overridden by " + Path("config") + "/glintra/settings.json"),
              std::string::npos)
        << ReadText(output);

    fs::create_directory_symlink(built, beside);
    ASSERT_EQ(Run(run, program), 0) << ReadText(output);
    EXPECT_NE(ReadText(output).find(used(beside, "beside the executable")), std::string::npos)
        << ReadText(output);

    const fs::path chosen = test.TempDir() / "chosen";
    fs::create_directory_symlink(built, chosen);
    std::vector<std::string> flagged = run;
    flagged.insert(flagged.end(), {"--package", chosen.string()});
    ASSERT_EQ(Run(flagged, program), 0) << ReadText(output);
    EXPECT_NE(ReadText(output).find(used(chosen, "chosen folder")), std::string::npos) << ReadText(output);

    // A chosen folder that is no package stops the program, even with packages elsewhere.
    flagged.back() = Path("config");
    EXPECT_EQ(Run(flagged, program), 1);
    EXPECT_NE(ReadText(output).find(Path("config") + " (chosen folder)"), std::string::npos)
        << ReadText(output);
}

// The demo button's centre in screen pixels (origin lower left) on a screen of this size.
eng::Vector2 ButtonOnScreen(int width, int height) {
    eng::Screen::SetSize(width, height);
    const eng::Vector2 centre = eng::Screen::CanvasToScreen(app::DemoScene::kButtonCentre);
    eng::Screen::SetSize(720, 1280);
    return centre;
}

bool Installed(const char* program) {
    return !RunCommand(std::string("command -v ") + program + " 2>/dev/null").empty();
}

// Polls until the condition holds or the time is up.
template <typename Fn> bool WaitFor(Fn&& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The stored next-heart countdown of a user, and the time it was stored; empty when none is stored.
struct StoredCountdown {
    float seconds = 0.0f;
    eng::WallClock::TimePoint at;
};
std::optional<StoredCountdown> ReadCountdown() {
    LocalDataManager* local = LocalDataManager::Instance();
    SerializableList<TimerItem> list;
    StoredCountdown stored;
    if (local->Open(list) != RecordFile::E_Open::OPENED ||
        local->Open(stored.at) != RecordFile::E_Open::OPENED) {
        return std::nullopt;
    }
    for (const TimerItem& item : list) {
        if (item.id == LifeManager::TIMER_ID) {
            stored.seconds = item.remainSeconds;
            return stored;
        }
    }
    return std::nullopt;
}

TEST_F(Program, ASignalOrTheFlagsLimitEndsTheRunThroughThePauseSoTheHeartCountdownIsKept) {
    // The user's data as a run that spent two hearts and lost focus at once left it.
    const std::string device = "quit-test";
    LocalDataManager::Instance()->SetUID(device);
    PlayerPrefsManager::SetUID(device);
    PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, 3);
    LocalDataManager::Instance()->Write(std::chrono::system_clock::now());
    LocalDataManager::Instance()->Write(SerializableList<TimerItem>{{LifeManager::TIMER_ID, 1800.0f}});

    // Each run boots, stops on the signal, and must have stored the countdown again. A frame is a
    // millisecond of game time, so the ticks of the run itself take off at most a second or so; the
    // rest is the real time between the runs, which the wall clock counts.
    const std::vector<std::string> flags{"--headless", "--fps",       "1000", "--data-dir",
                                         Path("data"), "--device-id", device};
    const auto runAndTerminate = [&](int signal) {
        std::vector<std::string> arguments{kProgram, "--seconds", "100000"};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        std::string error;
        auto glintra = ChildProcess::Start({arguments, Environment(), output}, error);
        ASSERT_NE(glintra, nullptr) << error;
        ASSERT_TRUE(WaitFor(
            [&] { return ReadText(output).find("boot: services started") != std::string::npos; }, 20s))
            << ReadText(output);
        std::this_thread::sleep_for(200ms); // the hearts load a frame later
        glintra->Signal(signal);
        EXPECT_EQ(glintra->Wait(20s).value_or(-1), 0) << ReadText(output);
    };
    runAndTerminate(SIGTERM);
    std::optional<StoredCountdown> stored = ReadCountdown();
    ASSERT_TRUE(stored) << "the start consumed the snapshot; the quit must write it again";
    EXPECT_LE(stored->seconds, 1799.0f) << "the restored countdown's first tick";
    EXPECT_GT(stored->seconds, 1790.0f);

    // Ten seconds away before the next start.
    LocalDataManager::Instance()->Write(stored->at - std::chrono::seconds(10));
    runAndTerminate(SIGINT);
    const std::optional<StoredCountdown> again = ReadCountdown();
    ASSERT_TRUE(again);
    EXPECT_LE(again->seconds, stored->seconds - 11.0f) << "10 s away and the first tick";
    EXPECT_GT(again->seconds, stored->seconds - 20.0f) << "about 1790 s to the next heart, not due at once";
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE, -1), 3);

    // The end of --frames is a quit like the others.
    std::vector<std::string> arguments{"--frames", "120"};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    ASSERT_EQ(Run(arguments), 0) << ReadText(output);
    const std::optional<StoredCountdown> afterFrames = ReadCountdown();
    ASSERT_TRUE(afterFrames) << "the end of the frames stored the countdown";
    EXPECT_LE(afterFrames->seconds, again->seconds - 1.0f);
    EXPECT_GT(afterFrames->seconds, again->seconds - 10.0f);
    LocalDataManager::Instance()->Reset();
    PlayerPrefsManager::Reset();
}

// An X server of our own; its display number comes back through a pipe once it is ready.
class VirtualDisplay {
public:
    bool Start(std::string& error, const std::string& screen = "1024x1024x24") {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            error = "pipe failed";
            return false;
        }
        _server =
            ChildProcess::Start({{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                                 {},
                                 "/dev/null",
                                 fds[1]},
                                error);
        ::close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (_server && ::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            error = error.empty() ? "Xvfb did not report a display" : error;
            return false;
        }
        _display = ":" + number;
        return true;
    }
    [[nodiscard]] const std::string& display() const { return _display; }
    std::string Run(const std::string& command) const {
        return RunCommand("DISPLAY=" + _display + " " + command + " 2>/dev/null");
    }

private:
    std::unique_ptr<ChildProcess> _server;
    std::string _display;
};

TEST_F(Program, WindowOpensTakesAClickOnTheDemoButtonAndResizes) {
    if (!Installed("Xvfb") || !Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;

    const std::string shot = Path("window.png");
    std::unique_ptr<ChildProcess> glintra = ChildProcess::Start(
        {{kProgram, "--demo", "--seconds", "60", "--screenshot", shot},
         // The system's GL driver and D-Bus library keep allocations past exit, which a sanitizer build
         // would report as ours; the headless test keeps leak checking for the engine's own code.
         [&] {
             std::vector<std::string> environment = Environment();
             environment.insert(environment.end(),
                                {"DISPLAY=" + display.display(), "MESA_SHADER_CACHE_DISABLE=true",
                                 "ASAN_OPTIONS=detect_leaks=0"});
             return environment;
         }(),
         output},
        error);
    ASSERT_NE(glintra, nullptr) << error;
    std::string window;
    ASSERT_TRUE(WaitFor(
        [&] {
            window = display.Run("xdotool search --name '^Glintra$'");
            return !window.empty() && ReadText(output).find("scene built") != std::string::npos;
        },
        20s))
        << ReadText(output);
    window = window.substr(0, window.find('\n'));

    // The button's centre in the 450 × 800 window, whose y runs down.
    const eng::Vector2 button = ButtonOnScreen(450, 800);
    const int x = static_cast<int>(button.x);
    const int y = 800 - static_cast<int>(button.y);
    display.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
    EXPECT_TRUE(
        WaitFor([&] { return ReadText(output).find("button label: Clicked 1") != std::string::npos; }, 10s))
        << ReadText(output);

    // A resized window draws the design space anew, fitted to the new shape.
    display.Run("xdotool windowsize " + window + " 600 600");
    std::this_thread::sleep_for(500ms);
    display.Run("xdotool key Escape"); // the pointer is over the window, so it has the keyboard
    EXPECT_EQ(glintra->Wait(20s).value_or(-1), 0) << ReadText(output);
    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 600);
    // The click gave the button its next colour, a green.
    const eng::Vector2 moved = ButtonOnScreen(600, 600);
    const eng::Color32 face =
        image->GetPixel32(static_cast<int>(moved.x) - 30, static_cast<int>(moved.y) + 8);
    EXPECT_GT(face.g, face.r + 40) << int(face.r) << "," << int(face.g) << "," << int(face.b);
    EXPECT_GT(face.g, face.b + 40);
}

// The run's log in a data folder (flushed line by line, unlike the program's redirected output).
std::string RunLog(const std::filesystem::path& data) {
    std::string text;
    if (std::filesystem::exists(data / "Log")) {
        for (const auto& entry : std::filesystem::directory_iterator(data / "Log")) {
            text += ReadText(entry.path().string());
        }
    }
    return text;
}

// The game sets its frame rate from its config table during the boot; a rate given with --fps is the
// run's all the same, and without the flag the config's rate stands.
TEST_F(Program, AFrameRateFlagWinsOverTheConfiguredRate) {
    constexpr const char* kKept = "frame rate 30 from --fps kept over the game's 60";
    for (const bool withFlag : {true, false}) {
        SCOPED_TRACE(withFlag ? "with --fps 30" : "without --fps");
        const std::filesystem::path data = Path(withFlag ? "data-fps" : "data");
        std::vector<std::string> arguments{kProgram, "--headless", "--seconds",
                                           "100000", "--data-dir", data.string()};
        if (withFlag) {
            arguments.insert(arguments.end(), {"--fps", "30"});
        }
        std::string error;
        const auto glintra = ChildProcess::Start({arguments, Environment(), output}, error);
        ASSERT_NE(glintra, nullptr) << error;
        // The program is stopped when the test ends.
        const std::string awaited = withFlag ? kKept : "boot: services started";
        ASSERT_TRUE(WaitFor([&] { return RunLog(data).find(awaited) != std::string::npos; }, 30s))
            << RunLog(data);
        if (!withFlag) {
            std::this_thread::sleep_for(300ms); // many more frames, any of which could have changed the rate
        }
        const std::string log = RunLog(data);
        EXPECT_NE(log.find("boot: frame rate from the config: 60"), std::string::npos) << log;
        EXPECT_EQ(log.find(kKept) != std::string::npos, withFlag) << log;
    }
}

TEST_F(Program, TheGameWindowCapsItsDrawingAndRefitsTheScreenWhenResized) {
    if (!Installed("Xvfb") || !Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error, "1600x1600x24")) << error;
    const std::string shot = Path("resized.png");
    std::vector<std::string> environment = Environment();
    environment.insert(environment.end(), {"DISPLAY=" + display.display(), "MESA_SHADER_CACHE_DISABLE=true",
                                           "ASAN_OPTIONS=detect_leaks=0"});
    std::unique_ptr<ChildProcess> glintra =
        ChildProcess::Start({{kProgram, "--size", "720x1280", "--seconds", "60", "--screenshot", shot,
                              "--data-dir", Path("data")},
                             environment,
                             output},
                            error);
    ASSERT_NE(glintra, nullptr) << error;
    // Taller than 1024: drawn at 576 × 1024 and stretched over the window.
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(output).find("drawing at 576x1024") != std::string::npos; }, 20s))
        << ReadText(output);
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(output).find("boot: services started") != std::string::npos; }, 20s));
    std::string window = display.Run("xdotool search --name '^Glintra$'");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());

    display.Run("xdotool windowsize " + window + " 1280 720");
    EXPECT_TRUE(WaitFor(
        [&] { return ReadText(output).find("drawing at the window's own resolution") != std::string::npos; },
        10s))
        << ReadText(output);
    std::this_thread::sleep_for(500ms);
    glintra->Signal(SIGTERM);
    ASSERT_EQ(glintra->Wait(20s).value_or(-1), 0) << ReadText(output);

    const eng::TexturePtr image = eng::PngCodec::ReadFile(shot);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), 1280);
    ASSERT_EQ(image->Height(), 720);
    // The start screen's background reached the sides of the wide window: not the camera's sky.
    for (const auto& [x, y] :
         {std::pair{2, 360}, std::pair{1277, 360}, std::pair{2, 2}, std::pair{1277, 717}}) {
        const eng::Color32 seen = image->GetPixel32(x, y);
        EXPECT_FALSE(seen.r == 0x8F && seen.g == 0xD0 && seen.b == 0xFF)
            << "(" << x << ", " << y << ") shows the clear colour";
    }
}

} // namespace
} // namespace apptest
