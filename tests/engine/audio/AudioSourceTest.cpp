/*
 * Checks AudioSource from the component down to the mixed samples, inside a test engine whose
 * audio system runs on the null backend. Calls on the source start voices in the system's mixer,
 * and each start is also recorded in RecentPlays with its clip, volume and mute state. No device
 * pulls sound, so tests move time themselves by mixing frames, advancing the null backend or
 * stepping the engine. Stepping also matters for work left to the frame, such as destroying
 * objects and letting go of ended clips.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::AudioSource;
using eng::SceneObject;

// Each test gets its own engine, so recorded plays and voices don't carry over from one test to
// the next.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(const char* name = "speaker") {
        SceneObject* object = SceneObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        // The clip is given only after the component exists, and outside a build scope, so making
        // a source plays nothing and the tests count only their own starts.
        source->SetClip(tone);
        return source;
    }

    // The left channel of the next frames (clips here are mono, so both sides match).
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.mixer().Mix(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            left.push_back(out[2 * i]);
        }
        return left;
    }

    // Measuring mixes one frame, so each call also moves every running voice on by one.
    float Level() { return Mix(1).front(); }

    // The engine must be declared before the reference below, which is initialised from it.
    eng::testing::TestEngine test;
    eng::AudioSystem& audio = test.engine().GetSystem<eng::AudioSystem>();
    // 4410 frames last 0.1 s and the 441 of the blip 0.01 s. The levels 0.5 and 0.25 differ and
    // add up to 0.75, so a mix shows which of the two is sounding and stays below the clamp.
    AudioClipPtr tone = AudioClip::Create("tone", std::vector<float>(4410, 0.5f), 1, AudioClip::kSampleRate);
    AudioClipPtr blip = AudioClip::Create("blip", std::vector<float>(441, 0.25f), 1, AudioClip::kSampleRate);
};

TEST_F(AudioSourceTest, PlayIsRecordedAndHeardUntilStop) {
    ASSERT_EQ(audio.BackendName(), "null");
    AudioSource* source = MakeSource();
    source->SetVolume(0.8f);
    source->SetLoop(true);
    // Moves off frame 0 so that the recorded frame number can't match by being a default.
    test.StepFrames(2);
    source->Play();
    ASSERT_EQ(audio.RecentPlays().size(), 1u);
    const eng::AudioPlay& play = audio.RecentPlays().front();
    EXPECT_EQ(play.clip, "tone");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_TRUE(play.loop);
    EXPECT_FALSE(play.muted);
    EXPECT_EQ(play.frame, 2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.4f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_EQ(audio.mixer().ActiveVoices(), 0);
}

// One voice and time zero show that the second Play replaced the first after 100 frames, while the
// record keeps both starts.
TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    AudioSource* source = MakeSource();
    source->Play();
    Mix(100);
    source->Play();
    EXPECT_EQ(audio.mixer().ActiveVoices(), 1);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio.RecentPlays().size(), 2u);
}

// A one-shot's level is clip * source volume * its own scale. At source volume 0.5 the two give
// 0.125 + 0.0625, and at 1 they give 0.25 + 0.125, so the second keeps its own 0.5 when the source
// changes.
TEST_F(AudioSourceTest, OneShotsOverlapScaleWithTheSourceAndStopWithIt) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->PlayOneShot(blip);
    source->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(audio.RecentPlays().size(), 2u);
    EXPECT_FLOAT_EQ(audio.RecentPlays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.RecentPlays()[1].volume, 0.25f);
    EXPECT_FALSE(audio.RecentPlays()[1].loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.25f * 0.5f + 0.25f * 0.25f);
    source->SetVolume(1.0f); // reaches voices already playing
    EXPECT_FLOAT_EQ(Level(), 0.25f + 0.25f * 0.5f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthAndItsClipIsLetGo) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(blip);
    EXPECT_GT(blip.use_count(), 1);
    audio.nullBackend()->Advance(blip->length() * 0.5);
    EXPECT_TRUE(source->isPlaying());
    // Half a length and then a whole one puts the position well past the end, so rounding of the
    // seconds can't leave the voice alive.
    audio.nullBackend()->Advance(blip->length());
    EXPECT_FALSE(source->isPlaying());
    // The ended voice may hold its clip until the engine's next frame. After that only the
    // fixture's pointer is left.
    test.StepFrames(1);
    EXPECT_EQ(blip.use_count(), 1);
}

TEST_F(AudioSourceTest, MuteKeepsEverythingRunningSilent) {
    AudioSource* source = MakeSource();
    source->Play();
    source->SetMute(true);
    source->PlayOneShot(blip);
    EXPECT_TRUE(audio.RecentPlays().back().muted);
    // 441 frames are exactly the blip's length, so it runs out while muted and the tone reaches
    // 0.01 s.
    for (float sample : Mix(441)) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.01f, 1e-6f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Level(), 0.5f); // the one-shot ended meanwhile; the clip plays on
}

TEST_F(AudioSourceTest, MasterMuteSilencesAndIsRecorded) {
    AudioSource* source = MakeSource();
    audio.SetMute(true);
    source->Play();
    // The source itself isn't muted here; the recorded flag covers the master mute as well.
    EXPECT_TRUE(audio.RecentPlays().back().muted);
    EXPECT_EQ(Level(), 0.0f);
    audio.SetMute(false);
    EXPECT_FLOAT_EQ(Level(), 0.5f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    AudioSource* source = MakeSource();
    source->Play();
    source->PlayOneShot(blip);
    Mix(100);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);
    // Far more frames than the blip has left, so it would be over by now if the pause didn't hold
    // one-shots too. The level of 0.75 after UnPause shows that both are still there.
    Mix(1000);
    EXPECT_NEAR(source->time(), 100.0f / AudioClip::kSampleRate, 1e-7f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.75f);
}

// The old clip's voice doesn't play on under the new one, and the new clip needs its own Play.
TEST_F(AudioSourceTest, ChangingTheClipStopsTheOnePlaying) {
    AudioSource* source = MakeSource();
    source->Play();
    source->SetClip(blip);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(audio.RecentPlays().back().clip, "blip");
}

// One way to silence a source. The action is run while a clip and a one-shot are both playing.
struct StopCase {
    const char* label;
    std::function<void(AudioSource*)> act;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.label;
}

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AudioSourceStops : public AudioSourceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AudioSourceStops, SilencesItsVoices) {
    AudioSource* source = MakeSource();
    source->Play();
    source->PlayOneShot(blip);
    // Makes sure there is something to silence, otherwise the zero below would pass without proof.
    ASSERT_EQ(audio.mixer().ActiveVoices(), 2);
    GetParam().act(source);
    test.StepFrames(1); // destruction happens at the frame's end
    EXPECT_EQ(audio.mixer().ActiveVoices(), 0);
    EXPECT_EQ(Level(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceStops,
    ::testing::Values(StopCase{"DeactivateObject", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
                      StopCase{"DeactivateParent",
                               [](AudioSource* s) {
                                   // Only the parent is switched off, after the source's object
                                   // has been attached to it, so the change has to reach the
                                   // source through the hierarchy.
                                   SceneObject* parent = SceneObject::Create("parent");
                                   s->transform()->SetParent(parent->transform());
                                   parent->SetActive(false);
                               }},
                      StopCase{"DisableSource", [](AudioSource* s) { s->SetEnabled(false); }},
                      StopCase{"DestroyObject", [](AudioSource* s) { eng::Destroy(s->gameObject()); }},
                      StopCase{"DestroySource", [](AudioSource* s) { eng::Destroy(s); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndSaysWhy) {
    AudioSource* source = MakeSource("off");
    source->SetEnabled(false);
    // Capturing starts after the source is disabled, so the two warnings come from the two play
    // calls alone.
    eng::LogCapture log;
    source->Play();
    source->PlayOneShot(blip);
    EXPECT_TRUE(audio.RecentPlays().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'off': cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenBuiltAndWhenEnabledAgain) {
    AudioSource* eager = nullptr;
    AudioSource* quiet = nullptr;
    {
        // Components added inside the scope start when it closes. That leaves time to set the clip
        // and playOnAwake after AddComponent, and both take effect. The first source never sets
        // playOnAwake, so it relies on the default being on.
        eng::BuildScope scope;
        eager = SceneObject::Create("eager")->AddComponent<AudioSource>();
        eager->SetClip(tone);
        quiet = SceneObject::Create("quiet")->AddComponent<AudioSource>();
        quiet->SetClip(tone);
        quiet->playOnAwake = false;
    }
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    ASSERT_EQ(audio.RecentPlays().size(), 1u);

    // Going inactive stops the voice, and becoming active again counts as a fresh start with its
    // own record.
    eager->gameObject()->SetActive(false);
    eager->gameObject()->SetActive(true);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_EQ(audio.RecentPlays().size(), 2u);
}

// Having no clip is an ordinary state, so unlike playing on a disabled source it logs nothing.
TEST_F(AudioSourceTest, EmptyClipPlaysNothingWithoutComplaint) {
    AudioSource* source = MakeSource();
    source->SetClip(nullptr);
    eng::LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.RecentPlays().empty());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
