/*
 * Checks the music channel's fades, track changes, muting and behaviour across a scene load. The
 * fixture gives the channel two generated tracks, and the tests step time and read the volume and
 * clip of its one audio source. A fade moves the volume by 0.1 at once and then by 0.1 each tenth
 * of a second. A new track waits until the old one has faded out.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "frame/ResetRegistry.h"
#include "sound/SoundFixture.h"

namespace {

using sound_test::SoundFixture;
using sound_test::Tone;

// The game defines no track; these two stand in for the first two.
constexpr auto TRACK_A = static_cast<E_BGM>(0);
// The values serve as places in the clip list that SetUp installs, so this one plays "track_b".
constexpr auto TRACK_B = static_cast<E_BGM>(1);
// A whole fade: ten steps of a tenth of a second, and a frame to spare.
constexpr double FADE_SECONDS = 1.2;

class MusicChannel : public SoundFixture {
protected:
    // The base fixture is set up first, since the clip list goes to the channel it provides.
    void SetUp() override {
        SoundFixture::SetUp();
        bgm()->SetAudioClipList(SoundClipList::FromClips({Tone("track_a", 2.0f), Tone("track_b", 2.0f)}));
    }
    static BGMPlayer* bgm() { return sound()->bgm(); }
    static eng::AudioSource& source() { return *bgm()->player()->audioSource(); }
    // A source without a clip gives an empty name, so comparisons fail cleanly instead of reading
    // through null.
    static std::string clipName() { return source().clip() ? source().clip()->name() : ""; }
};

TEST_F(MusicChannel, ATrackLoopsAndFadesInOverAboutASecond) {
    bgm()->Play(TRACK_A);
    ASSERT_EQ(audio().RecentPlays().size(), 1u);
    EXPECT_EQ(audio().RecentPlays().front().clip, "track_a");
    EXPECT_TRUE(audio().RecentPlays().front().loop);
    EXPECT_NEAR(source().volume(), 0.1f, 1e-4f);
    EXPECT_TRUE(bgm()->player()->fading());

    test.StepSeconds(0.5);
    // About 0.1 + 5 * 0.1 = 0.6 is expected; the bounds leave room for a step falling in a
    // neighbouring frame.
    EXPECT_GT(source().volume(), 0.4f);
    EXPECT_LT(source().volume(), 0.8f);
    test.StepSeconds(FADE_SECONDS - 0.5);
    EXPECT_FLOAT_EQ(source().volume(), 1.0f);
    EXPECT_FALSE(bgm()->player()->fading());
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicChannel, ANewTrackDuringAFadeFadesTheOldOneOutFromWhereItIsThenFadesIn) {
    bgm()->Play(TRACK_A);
    test.StepSeconds(0.5);
    const float reached = source().volume();
    bgm()->Play(TRACK_B);
    EXPECT_EQ(clipName(), "track_a") << "the old track fades out first";
    EXPECT_NEAR(source().volume(), reached - 0.1f, 1e-4f) << "from its current volume";

    // From about 0.6 the old track needs some 0.5 s to reach silence, so by now the new one has
    // started but is not yet at full volume.
    test.StepSeconds(0.7);
    EXPECT_EQ(clipName(), "track_b");
    EXPECT_LT(source().volume(), 1.0f);
    test.StepSeconds(FADE_SECONDS);
    EXPECT_FLOAT_EQ(source().volume(), 1.0f);
    EXPECT_EQ(bgm()->player()->nowPlaying(), TRACK_B);
    EXPECT_EQ(audio().RecentPlays().back().clip, "track_b");
}

TEST_F(MusicChannel, StopFadesOutFromTheCurrentVolumeAndLeavesNoNextTrack) {
    bgm()->Play(TRACK_A);
    test.StepSeconds(FADE_SECONDS);
    bgm()->Play(TRACK_B); // starts fading track A out towards B
    // Already one step down, at about 0.9. Stop takes the next step from there instead of starting
    // again at full volume.
    const float reached = source().volume();
    bgm()->Stop();
    EXPECT_EQ(bgm()->player()->nowPlaying(), E_BGM::NONE);
    EXPECT_NEAR(source().volume(), reached - 0.1f, 1e-4f);
    test.StepSeconds(FADE_SECONDS);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(clipName(), "track_a") << "track B was dropped";
}

TEST_F(MusicChannel, MutingStopsAtOnceAndUnmutingRestartsTheTrackFromItsStartWithAFadeIn) {
    bgm()->Play(TRACK_A);
    test.StepSeconds(FADE_SECONDS);
    // Moves playback away from the start, so that a position of zero after unmuting means a real
    // restart.
    audio().nullBackend()->Advance(0.7);
    bgm()->SetMute(true);
    EXPECT_FALSE(source().isPlaying());
    bgm()->Play(TRACK_B);
    EXPECT_FALSE(source().isPlaying()) << "muted: the track is only remembered";

    bgm()->SetMute(false);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(clipName(), "track_b");
    EXPECT_FLOAT_EQ(source().time(), 0.0f);
    EXPECT_NEAR(source().volume(), 0.1f, 1e-4f);
}

TEST_F(MusicChannel, WithNoCurrentTrackUnmutingAndPlayingNonePlayNothing) {
    bgm()->SetMute(true);
    bgm()->SetMute(false);
    bgm()->Play(E_BGM::NONE);
    test.StepSeconds(FADE_SECONDS);
    EXPECT_TRUE(audio().RecentPlays().empty());
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(MusicChannel, AReconnectFadesTheMusicOutAndTheChannelOutlivesTheSceneLoad) {
    eng::SceneManager::RegisterScene("Empty", [] {});
    sound()->Initialize();
    bgm()->Play(TRACK_A);
    test.StepSeconds(FADE_SECONDS);

    // The reset comes before the load, so the fade-out is under way when the scene changes and has
    // to carry on in the new one.
    ResetRegistry::Instance()->ResetAll();
    eng::SceneManager::LoadScene("Empty");
    test.StepFrames(1);
    ASSERT_TRUE(SoundManager::HasInstance());
    EXPECT_EQ(bgm()->player()->nowPlaying(), E_BGM::NONE);
    EXPECT_TRUE(source().isPlaying()) << "fading out";
    test.StepSeconds(FADE_SECONDS);
    EXPECT_FALSE(source().isPlaying());
}

} // namespace
