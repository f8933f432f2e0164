#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class VariableOverride {
public:
    VariableOverride(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~VariableOverride() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    VariableOverride(const VariableOverride&) = delete;
    VariableOverride& operator=(const VariableOverride&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// SDL_AUDIODRIVER for one test.
struct DriverOverride : VariableOverride {
    explicit DriverOverride(const char* driver) : VariableOverride("SDL_AUDIODRIVER", driver) {}
};

// What the process writes to its standard error while alive (the descriptor itself, so C libraries
// that print on their own are caught too).
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(std::filesystem::path path) : _path(std::move(path)) {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int file = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StandardErrorCapture() { Stop(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    std::string Stop() {
        if (_saved >= 0) {
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
            _saved = -1;
        }
        std::ifstream in(_path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
    int _saved = -1;
};

// Waits for the device thread, with a generous limit so a slow machine never fails the test by time.
template <typename Pred> bool Eventually(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPlaysClipsOut) {
    DriverOverride driver("dummy");
    eng::testing::TestEngine test;
    auto& audio = test.engine().GetSystem<eng::AudioSystem>();
    eng::LogCapture log;
    ASSERT_TRUE(audio.UseDevice()) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(audio.BackendName(), "sdl");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);

    auto* source = eng::SceneObject::Create("speaker")->AddComponent<eng::AudioSource>();
    const eng::AudioClipPtr clip =
        eng::AudioClip::Create("blip", std::vector<float>(2205, 0.25f), 1, eng::AudioClip::kSampleRate);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_TRUE(audio.RecentPlays().empty()); // only the null backend records
    // The device thread plays both 50 ms one-shots to their end.
    EXPECT_TRUE(Eventually([&] { return !source->isPlaying(); }));
    test.StepFrames(1);
    EXPECT_EQ(clip.use_count(), 1);

    audio.UseNullBackend();
    EXPECT_EQ(audio.BackendName(), "null");
}

TEST(SdlAudioDevice, FailedOpenFallsBackToTheNullBackendWithOneWarning) {
    DriverOverride driver("no-such-driver");
    eng::testing::TestEngine test;
    auto& audio = test.engine().GetSystem<eng::AudioSystem>();
    eng::LogCapture log;
    EXPECT_FALSE(audio.UseDevice());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot open the sound device"));
    EXPECT_EQ(audio.BackendName(), "null");

    auto* source = eng::SceneObject::Create("speaker")->AddComponent<eng::AudioSource>();
    source->PlayOneShot(eng::AudioClip::Create("blip", std::vector<float>(4410, 0.5f), 1, 44100));
    EXPECT_EQ(audio.RecentPlays().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    test.StepSeconds(0.2); // the silent fallback keeps time, so the 0.1 s blip ends
    EXPECT_FALSE(source->isPlaying());
}

TEST(SdlAudioDevice, WithoutASoundCardTheOneWarningIsAllThatIsSaid) {
    eng::testing::TestEngine test;
    // An ALSA configuration without a default device, as on a machine without a sound card.
    const std::filesystem::path config = test.TempDir() / "asound.conf";
    std::ofstream(config) << "# defines no device\n";
    VariableOverride alsaConfig("ALSA_CONFIG_PATH", config.string());
    DriverOverride driver("alsa");
    auto& audio = test.engine().GetSystem<eng::AudioSystem>();
    eng::LogCapture log;
    StandardErrorCapture standardError(test.TempDir() / "stderr.txt");
    EXPECT_FALSE(audio.UseDevice());
    const std::string printed = standardError.Stop();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(audio.BackendName(), "null");
}

} // namespace
