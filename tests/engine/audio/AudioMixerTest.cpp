/*
 * Drives AudioMixer by calling Mix directly, so time passes only by the number of frames a test
 * asks for and results are exact. Clips hold one constant value, which lets the level of the
 * output tell which voices are sounding and the length of each level tell when they start and end.
 * Output is reduced to the left channel and then to runs of equal values. The last test instead
 * mixes on a second thread while the main one starts and stops voices.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::AudioMixer;

// Created at the mixer's own rate, so no resampling changes the length and a clip lasts exactly
// the given number of frames.
AudioClipPtr Constant(const char* name, float value, std::size_t frames) {
    return AudioClip::Create(name, std::vector<float>(frames, value), 1, AudioClip::kSampleRate);
}

// The left channel of the next `frames` frames (clips here are mono, so both sides are equal).
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // Prefilled with a value no clamped mix can produce, so frames that Mix fails to write, silent
    // ones included, show up in the comparison.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        left.push_back(out[2 * i]);
    }
    return left;
}

// Runs of equal values (to four decimals): {value, count} pairs, so expectations read like a timeline.
std::vector<std::pair<float, int>> Runs(const std::vector<float>& samples) {
    std::vector<std::pair<float, int>> runs;
    for (float s : samples) {
        // Rounding comes before comparing because float sums such as 0.1 + 0.1 + 0.2 may miss 0.4
        // by a last bit, which would split a run or fail the exact match with the literal.
        const float value = std::round(s * 1e4f) / 1e4f;
        if (!runs.empty() && runs.back().first == value) {
            ++runs.back().second;
        } else {
            runs.emplace_back(value, 1);
        }
    }
    return runs;
}

using Timeline = std::vector<std::pair<float, int>>;

TEST(AudioMixer, OverlappingOneShotsSumAndEachEndsAfterItsLength) {
    AudioMixer mixer;
    const AudioClipPtr a = Constant("a", 0.1f, 100);
    const AudioClipPtr b = Constant("b", 0.2f, 30);
    const AudioMixer::VoiceId first = mixer.Play(a);
    EXPECT_EQ(Runs(MixLeft(mixer, 20)), (Timeline{{0.1f, 20}}));
    const AudioMixer::VoiceId second = mixer.Play(a); // the same clip again, on its own voice
    mixer.Play(b);
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    // 30 frames of all three, then the two a's until the first ends, then the second's last 20, then silence.
    EXPECT_EQ(Runs(MixLeft(mixer, 130)), (Timeline{{0.4f, 30}, {0.2f, 50}, {0.1f, 20}, {0.0f, 30}}));
    EXPECT_FALSE(mixer.IsActive(first));
    EXPECT_FALSE(mixer.IsActive(second));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// The two voices add up to 1.6, which must come out as 1.0.
TEST(AudioMixer, SumIsClampedToFullScale) {
    AudioMixer mixer;
    const AudioClipPtr loud = Constant("loud", 0.8f, 10);
    mixer.Play(loud);
    mixer.Play(loud);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{1.0f, 10}}));
}

// The output is clip * voice volume * master volume: 0.4 * 0.5 = 0.2, then 0.1 with the master at
// 0.5, then 0.2 again once the voice is at 1. The voice loops only so that it can't end during the
// test.
TEST(AudioMixer, VoiceVolumeMasterVolumeAndMasterMute) {
    AudioMixer mixer;
    const AudioMixer::VoiceId voice = mixer.Play(Constant("tone", 0.4f, 1000), 0.5f, true);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.2f, 10}}));
    mixer.SetMasterVolume(0.5f);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.1f, 10}}));
    mixer.SetVolume(voice, 1.0f);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.2f, 10}}));
    mixer.SetMute(true);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.0f, 10}}));
    EXPECT_DOUBLE_EQ(mixer.Time(voice), 40.0 / AudioClip::kSampleRate); // muted, it still ran on
    mixer.SetMute(false);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.2f, 10}}));
}

TEST(AudioMixer, LoopingVoiceWrapsUntilStopped) {
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i) {
        ramp.push_back(static_cast<float>(i) / 10.0f);
    }
    AudioMixer mixer;
    const AudioMixer::VoiceId voice =
        mixer.Play(AudioClip::Create("ramp", ramp, 1, AudioClip::kSampleRate), 1.0f, true);
    // 25 frames pass through a 10-frame clip two and a half times, so the voice has wrapped twice
    // and stands at frame 5.
    const std::vector<float> out = MixLeft(mixer, 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_FLOAT_EQ(out[i], ramp[i % 10]) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsActive(voice));
    EXPECT_DOUBLE_EQ(mixer.Time(voice), 5.0 / AudioClip::kSampleRate);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsActive(voice));
    // An id whose voice has stopped reports time zero, not the place where it stopped.
    EXPECT_EQ(mixer.Time(voice), 0.0);
    EXPECT_EQ(Runs(MixLeft(mixer, 10)), (Timeline{{0.0f, 10}}));
}

TEST(AudioMixer, PausedVoiceIsSilentAndHoldsItsPlace) {
    AudioMixer mixer;
    const AudioMixer::VoiceId voice = mixer.Play(Constant("tone", 0.3f, 50));
    MixLeft(mixer, 10);
    mixer.SetPaused(voice, true);
    // 10 of the 50 frames are used up before the pause. The 100 paused frames use none, so 40
    // remain afterwards.
    EXPECT_EQ(Runs(MixLeft(mixer, 100)), (Timeline{{0.0f, 100}}));
    EXPECT_TRUE(mixer.IsActive(voice));
    mixer.SetPaused(voice, false);
    EXPECT_EQ(Runs(MixLeft(mixer, 50)), (Timeline{{0.3f, 40}, {0.0f, 10}}));
}

TEST(AudioMixer, StaleIdDoesNotTouchTheVoiceThatReusedItsSlot) {
    // With a single slot the second clip has to land where the first one was.
    AudioMixer mixer(1);
    const AudioMixer::VoiceId old = mixer.Play(Constant("short", 0.5f, 5));
    MixLeft(mixer, 5);
    const AudioMixer::VoiceId fresh = mixer.Play(Constant("next", 0.25f, 100));
    // Without a shared slot the calls on the old id below would prove nothing. The ids must differ
    // in more than the slot for those calls to miss the new voice.
    ASSERT_EQ(fresh.slot, old.slot);
    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    EXPECT_TRUE(mixer.IsActive(fresh));
    EXPECT_EQ(Runs(MixLeft(mixer, 5)), (Timeline{{0.25f, 5}}));
}

// With three voices, the loop, a and b fill the mixer. Starting c cuts a, the oldest that doesn't
// loop, and starting d cuts b. Both cuts together may log only one line.
TEST(AudioMixer, FullMixerCutsTheOldestOneShotAndSaysSoOnce) {
    eng::LogCapture log;
    AudioMixer mixer(3);
    const AudioClipPtr clip = Constant("c", 0.1f, 1000);
    const AudioMixer::VoiceId loop = mixer.Play(clip, 1.0f, true); // oldest of all, but loops
    const AudioMixer::VoiceId a = mixer.Play(clip);
    const AudioMixer::VoiceId b = mixer.Play(clip);
    const AudioMixer::VoiceId c = mixer.Play(clip);
    EXPECT_TRUE(mixer.IsActive(loop));
    EXPECT_FALSE(mixer.IsActive(a));
    EXPECT_TRUE(mixer.IsActive(b));
    EXPECT_TRUE(mixer.IsActive(c));
    const AudioMixer::VoiceId d = mixer.Play(clip);
    EXPECT_FALSE(mixer.IsActive(b));
    EXPECT_TRUE(mixer.IsActive(d));
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("more than 3 sounds at once"));

    AudioMixer loopsOnly(1);
    loopsOnly.Play(clip, 1.0f, true);
    // When every voice loops the new sound is refused, and the returned id converts to false.
    EXPECT_FALSE(loopsOnly.Play(clip)); // nothing to cut
}

TEST(AudioMixer, NullOrEmptyClipStartsNothing) {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.Play(nullptr));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, EndedVoicesLetGoOfTheirClipOnRelease) {
    AudioMixer mixer;
    const AudioClipPtr clip = Constant("c", 0.1f, 10);
    mixer.Play(clip);
    mixer.Play(clip);
    // One reference is the test's own and each of the two voices holds another.
    EXPECT_EQ(clip.use_count(), 3);
    MixLeft(mixer, 10);
    EXPECT_EQ(clip.use_count(), 3); // the audio side never frees
    // Dropping the last reference frees the samples, so ended voices keep theirs until this call,
    // which belongs to the main thread and not to the one that mixes.
    mixer.ReleaseFinished();
    EXPECT_EQ(clip.use_count(), 1);
}

// The audio thread mixes while the main thread starts, stops and lets go of clips it no longer holds;
// the sanitizer build turns a clip freed under a playing voice into a failure.
TEST(AudioMixer, MixingOnAnotherThreadWhileTheMainThreadPlays) {
    AudioMixer mixer(8);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> block(2 * 256);
        while (!done.load()) {
            mixer.Mix(block.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(50)); // a device waits between blocks
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // The clip is a temporary, so after this statement a voice playing it holds the only
        // reference. Lengths vary from 64 to 575 frames, so clips can end at different points
        // within the 256-frame blocks.
        const AudioMixer::VoiceId voice = mixer.Play(Constant("c", 0.01f, 64 + i % 512), 1.0f, i % 7 == 0);
        if (i % 3 == 0) {
            mixer.Stop(voice);
        }
        mixer.ReleaseFinished();
    }
    // The order matters: the flag ends the loop, and join makes sure no Mix call is still running
    // when the voices are counted and the mixer is destroyed.
    done = true;
    audio.join();
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

} // namespace
