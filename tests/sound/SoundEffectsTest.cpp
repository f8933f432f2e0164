/*
 * Checks the effects channel: what is played, how often, and what the sound switch and its stored
 * setting do to it. Tests ask the sound manager for effects by name, for jingles, loops or single
 * clips, then compare the record of plays or the mixer's active voices. Frames and audio time move
 * separately: StepFrames opens the next frame for repeated effects, while the null backend's
 * Advance runs the voices. The loop tests swap in one short generated clip so that its rounds can
 * be timed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "sound/SoundFixture.h"

#include <fstream>

namespace {

using sound_test::SoundFixture;
using sound_test::Tone;

class SoundEffects : public SoundFixture {};

TEST_F(SoundEffects, AnEffectAskedTwiceInAFramePlaysOnceAndAgainInTheNextFrame) {
    SFXPlayer* sfx = sound()->sfx();
    sfx->Play(E_SFX::button);
    sfx->Play(E_SFX::button);
    // The limit counts each effect by itself, so another effect in the same frame is still heard.
    sfx->Play(E_SFX::incorrect);
    EXPECT_EQ(Played(), (std::vector<std::string>{"button", "incorrect"}));

    test.StepFrames(1);
    sfx->Play(E_SFX::button);
    EXPECT_EQ(PlaysOf("button"), 2);

    sfx->PlayJingle(E_SFX::button);
    sfx->PlayJingle(E_SFX::button);
    // Two plays from before plus both jingles, though they were asked for in one frame.
    EXPECT_EQ(PlaysOf("button"), 4) << "jingles are not held to once a frame";
}

TEST_F(SoundEffects, EveryEffectPlaysItsShippedClipAndNoneOutsideTheList) {
    // One frame is enough for the whole list, because no effect is asked for twice.
    for (int value = 0; value < SFX_COUNT; ++value) {
        sound()->sfx()->Play(static_cast<E_SFX>(value));
    }
    sound()->sfx()->Play(E_SFX::NONE);
    sound()->sfx()->PlayJingle(E_SFX::NONE);
    // Also fixes the order: the file names must stand in the same order as the effect values.
    EXPECT_EQ(Played(), std::vector<std::string>(SFX_FILE_NAMES.begin(), SFX_FILE_NAMES.end()));
    EXPECT_EQ(LoggedLines("cannot be read"), 0);
}

TEST_F(SoundEffects, ClipsAreReadOnFirstUseAndAnUnreadableOneIsLoggedOnceAndSilent) {
    const std::filesystem::path package = test.TempDir() / "package";
    std::filesystem::create_directories(package / "Sounds");
    UsePackage(package);
    sound()->Initialize();
    // Written after the manager started: it reads nothing at start.
    std::filesystem::copy_file(std::filesystem::path(GLINTRA_PACKAGE_DIR) / "Sounds" / "button.wav",
                               package / "Sounds" / "button.wav");
    std::ofstream(package / "Sounds" / "lack.wav") << "not a wave file";

    // The second frame lifts the once-a-frame limit, so the later requests really reach the clips
    // again. The missing effect is asked for four times, by Play and PlayLoop, and still logs one
    // line.
    for (int frame = 0; frame < 2; ++frame) {
        sound()->sfx()->Play(E_SFX::button);
        sound()->sfx()->Play(E_SFX::lack);      // damaged
        sound()->sfx()->Play(E_SFX::game_fail); // missing
        sound()->sfx()->PlayLoop(E_SFX::game_fail);
        test.StepFrames(1);
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{"button", "button"}));
    EXPECT_EQ(LoggedLines("sound 'lack' cannot be read"), 1);
    EXPECT_EQ(LoggedLines("sound 'game_fail' cannot be read"), 1);
    // A loop whose clip cannot be read must not be noted as running.
    EXPECT_FALSE(sound()->sfx()->IsLooping(E_SFX::game_fail));
}

TEST_F(SoundEffects, TapClipsPlayAsOverlappingOneShotsOnTheChannelsOwnSource) {
    const std::size_t sources = sound()->gameObject()->GetComponents<eng::AudioSource>().size();
    const eng::AudioClipPtr low = Tone("skin1_tap0", 0.5f);
    const eng::AudioClipPtr high = Tone("skin1_tap1", 0.5f);
    sound()->sfx()->Play(low);
    sound()->sfx()->Play(high);
    // The same clip twice in a frame plays twice: clips given directly are not held to the limit
    // for named effects.
    sound()->sfx()->Play(low);
    // A null clip is ignored and adds no play to the record.
    sound()->sfx()->Play(nullptr);

    EXPECT_EQ(Played(), (std::vector<std::string>{"skin1_tap0", "skin1_tap1", "skin1_tap0"}));
    for (const eng::AudioPlay& play : audio().RecentPlays()) {
        EXPECT_FALSE(play.loop);
    }
    audio().nullBackend()->Advance(0.25);
    // The clips last 0.5 s, so after 0.25 s all three are still sounding.
    EXPECT_EQ(audio().mixer().ActiveVoices(), 3) << "one-shots overlap";
    EXPECT_EQ(sound()->gameObject()->GetComponents<eng::AudioSource>().size(), sources)
        << "no source is made per sound";
}

TEST_F(SoundEffects, TheSwitchMutesEffectsJinglesAndClipsButNotTheMusicAndIsStored) {
    sound()->Initialize();
    sound()->SetEffectsOn(false);
    EXPECT_TRUE(sound()->sfx()->mute());
    EXPECT_FALSE(sound()->bgm()->mute());
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, -1), 0);
    sound()->sfx()->Play(E_SFX::button);
    sound()->sfx()->PlayJingle(E_SFX::lack);
    sound()->sfx()->PlayLoop(E_SFX::lack);
    sound()->sfx()->Play(Tone("skin2_tap0", 0.1f));
    EXPECT_TRUE(Played().empty());

    sound()->SetEffectsOn(true);
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, -1), 1);
    sound()->sfx()->PlayJingle(E_SFX::lack);
    // Only the new jingle is heard: requests made while muted are dropped, not saved for later.
    EXPECT_EQ(Played(), std::vector<std::string>{"lack"});
}

TEST_F(SoundEffects, TheStoredSettingIsAppliedToBothChannelsAtStart) {
    struct Case {
        const char* name;
        int stored; // -1: absent
        bool muted;
    };
    // The "on" case follows "off", so it also shows that Initialize lifts a mute left by an
    // earlier call.
    for (const Case& c : {Case{"absent", -1, false}, Case{"off", 0, true}, Case{"on", 1, false}}) {
        if (c.stored < 0) {
            PlayerPrefsManager::DeleteKey(PlayerPrefsManager::SOUND);
        } else {
            PlayerPrefsManager::SetInt(PlayerPrefsManager::SOUND, c.stored);
        }
        sound()->Initialize();
        EXPECT_EQ(sound()->sfx()->mute(), c.muted) << c.name;
        EXPECT_EQ(sound()->bgm()->mute(), c.muted) << c.name;
    }
}

TEST_F(SoundEffects, SwitchedOffTheSoundStaysOffForTheNextStart) {
    sound()->Initialize();
    sound()->SetEffectsOn(false);
    SoundManager::Release();
    // The frame lets the release finish; sound() then makes a new manager, which can know the
    // setting only from storage.
    test.StepFrames(1);
    ASSERT_FALSE(SoundManager::HasInstance());

    sound()->Initialize();
    EXPECT_TRUE(sound()->sfx()->mute());
    // The switch left the running music alone, but at a start the stored setting mutes both
    // channels.
    EXPECT_TRUE(sound()->bgm()->mute());
}

class EffectLoops : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The tests' E_SFX::button now plays this hum, whose rounds last exactly 0.5 s.
        sound()->sfx()->SetAudioClipList(SoundClipList::FromClips({Tone("hum", 0.5f)}));
    }
    /// Whether anything is heard in the next bit of the mix.
    static bool Heard() {
        // Room for 256 frames of two channels. A muted mix must be exactly zero, so a single
        // nonzero sample counts as heard.
        std::vector<float> out(2 * 256);
        audio().mixer().Mix(out.data(), 256);
        return std::any_of(out.begin(), out.end(), [](float sample) { return sample != 0.0f; });
    }
};

TEST_F(EffectLoops, ALoopStartsOnceRepeatsAndItsLastRoundPlaysOutAfterStop) {
    SFXPlayer* sfx = sound()->sfx();
    sfx->PlayLoop(E_SFX::button);
    sfx->PlayLoop(E_SFX::button);
    ASSERT_EQ(audio().RecentPlays().size(), 1u) << "already looping: no second loop";
    EXPECT_TRUE(audio().RecentPlays().front().loop);

    // Three full rounds take 1.5 s, so this stops 0.2 s into the fourth, with 0.3 s left to play.
    // The 0.31 s below goes just past its end.
    audio().nullBackend()->Advance(1.7);
    EXPECT_TRUE(sfx->IsLooping(E_SFX::button));
    sfx->StopLoop(E_SFX::button);
    EXPECT_FALSE(sfx->IsLooping(E_SFX::button));
    EXPECT_EQ(audio().mixer().ActiveVoices(), 1) << "the round that plays finishes";
    audio().nullBackend()->Advance(0.31);
    EXPECT_EQ(audio().mixer().ActiveVoices(), 0);

    sfx->PlayLoop(E_SFX::button);
    EXPECT_TRUE(sfx->IsLooping(E_SFX::button)) << "a stopped loop can start again";
}

TEST_F(EffectLoops, MutingSilencesARunningLoopAndUnmutingLetsItBeHeard) {
    sound()->sfx()->PlayLoop(E_SFX::button);
    EXPECT_TRUE(Heard());
    sound()->sfx()->SetMute(true);
    EXPECT_FALSE(Heard());
    // Muting only silences the loop. It keeps running, which is why unmuting makes it audible
    // without another PlayLoop.
    EXPECT_TRUE(sound()->sfx()->IsLooping(E_SFX::button));
    sound()->sfx()->SetMute(false);
    EXPECT_TRUE(Heard());
}

TEST_F(EffectLoops, ALoopEndsWithTheSoundManager) {
    sound()->sfx()->PlayLoop(E_SFX::button);
    SoundManager::Release();
    test.StepFrames(1);
    // The manager is gone and cannot stop the loop later, so its voice has to end along with it.
    EXPECT_EQ(audio().mixer().ActiveVoices(), 0);
}

} // namespace
