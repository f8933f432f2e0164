#pragma once

#include "data/PlayerPrefsManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "sound/SoundManager.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_test {

/// A tone of `nSeconds_`, named, that is never silent (so a mix shows whether it is heard).
inline eng::AudioClipPtr Tone(const std::string& strName_, float nSeconds_) {
    std::vector<float> samples(static_cast<std::size_t>(nSeconds_ * eng::AudioClip::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.25f + 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    }
    return eng::AudioClip::Create(strName_, std::move(samples), 1, eng::AudioClip::kSampleRate);
}

/// The real engine on its null audio backend, a user bound to the preferences, and the package's
/// sounds (or a folder of the test's own).
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UsePackage(GLINTRA_PACKAGE_DIR);
        Debug::StartRun({});
        PlayerPrefsManager::SetUID("abc");
    }
    void TearDown() override { PlayerPrefsManager::Reset(); }

    void UsePackage(const std::filesystem::path& folder_) {
        (void)test_support::InstallPlatform(test.TempDir() / "data", folder_);
    }

    static SoundManager* sound() { return SoundManager::Instance(); }
    static eng::AudioSystem& audio() { return eng::Engine::Current().GetSystem<eng::AudioSystem>(); }

    /// Names of the clips started since the last `ClearPlays`, oldest first.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const eng::AudioPlay& play : audio().RecentPlays()) {
            names.push_back(play.clip);
        }
        return names;
    }
    static long PlaysOf(const std::string& strClip_) {
        const std::vector<std::string> names = Played();
        return std::count(names.begin(), names.end(), strClip_);
    }
    /// Log lines since the run began that contain the text.
    static long LoggedLines(const std::string& strText_) {
        const auto lines = Debug::logList();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(strText_) != std::string::npos;
        });
    }

    eng::testing::TestEngine test;
};

} // namespace sound_test
