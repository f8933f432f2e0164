#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            _old = old;
        }
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (_old) {
            ::setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }
    DriverOverride(const DriverOverride&) = delete;
    DriverOverride& operator=(const DriverOverride&) = delete;

private:
    std::optional<std::string> _old;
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

} // namespace
