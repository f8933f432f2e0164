#include "ChildProcess.h"

#include "app/DemoScene.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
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

// An X server of our own; its display number comes back through a pipe once it is ready.
class VirtualDisplay {
public:
    bool Start(std::string& error) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            error = "pipe failed";
            return false;
        }
        _server = ChildProcess::Start(
            {{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"},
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

} // namespace
} // namespace apptest
