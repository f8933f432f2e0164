/*
 * Drives AnimationPlayer, ShakeManager and Utility::AnimateNumber in a stepped test engine and
 * checks that a completion runs exactly once, whether its wait ends by itself, cannot begin or
 * loses its target. The helpers build animators, legacy animations and particle systems, and the
 * Player tests step frames of 1/64 s, so a 0.5 s clip is 32 frames long. Timed checks bracket the
 * end: the count is 0 shortly before it and 1 shortly after. The last fixture replaces the scene
 * during a wait, where the completion must still run but must not reach the destroyed screen.
 */
#include "frame/AnimationPlayer.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/ShakeManager.h"
#include "frame/Utility.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Runs an action once from a frame's Update, as game code would.
struct OnNextUpdate : eng::Behaviour {
    std::function<void()> action;
    void Update() override {
        if (action) {
            // The member is emptied before the call, so later Updates find nothing to run, and an
            // action stored during the call is kept for the next Update instead of being
            // overwritten.
            std::exchange(action, {})();
        }
    }
};

// Idle loops over 10 s, far longer than a test steps, so a wait on it ends only when it is cut.
// Show plays once and lasts clipSeconds.
eng::Animator* MakeAnimator(float clipSeconds, eng::Transform* parent = nullptr) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(10).Loop().Build());
    controller->AddState("show", eng::AnimationClipBuilder("show").Length(clipSeconds).Build());
    auto* animator = eng::SceneObject::Create("popup", parent)->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

// Pop ends by itself after 32 frames, while spin loops and so gives a wait that only a cut can
// end.
eng::Animation* MakeLegacy(const char* name) {
    auto* animation = eng::SceneObject::Create(name)->AddComponent<eng::Animation>();
    animation->AddClip(eng::AnimationClipBuilder("pop").Length(0.5f).Build());
    animation->AddClip(eng::AnimationClipBuilder("spin").Length(1).Loop().Build());
    return animation;
}

// A one-shot burst whose particles live 0.5 s, or (looping) an emitter that never dies by itself.
eng::ParticleSystem* MakeParticles(bool loop, eng::Transform* parent = nullptr) {
    auto* ps = eng::SceneObject::Create("sparkle", parent)->AddComponent<eng::ParticleSystem>();
    ps->loop = loop;
    ps->duration = 0.1f;
    ps->burstCount = 5;
    // With no rate, the one-shot system has only its five burst particles, so it is dead once they
    // are.
    ps->rateOverTime = loop ? 20.0f : 0.0f;
    ps->startLifetime = 0.5f;
    // Left inactive so that a test can see PlayParticleSystem switch the object on.
    ps->gameObject()->SetActive(false);
    return ps;
}

class Player : public ::testing::Test {
protected:
    // Runs the action inside a frame's Update instead of between frames. The action has run when
    // this returns, so it may capture the test's locals by reference.
    void FromUpdate(std::function<void()> action) {
        eng::SceneObject::Create("caller")->AddComponent<OnNextUpdate>()->action = std::move(action);
        test.StepFrames(1);
    }
    // Starts a wait that would not end by itself soon, cuts its target short, and expects the
    // completion to run once, in the next frames, and never again.
    void ExpectOneCompletionWhenCut(const std::function<void(AnimationPlayer::Callback)>& start,
                                    const std::function<void()>& cut) {
        int done = 0;
        start([&done] { ++done; });
        test.StepFrames(5);
        // A fatal failure returns from this helper only; the calling test goes on with its next
        // case.
        ASSERT_EQ(done, 0) << "the wait is still running before the cut";
        cut();
        test.StepFrames(2);
        EXPECT_EQ(done, 1);
        // These 80 frames are 1.25 s, time enough for a second completion to show itself.
        test.StepFrames(80);
        EXPECT_EQ(done, 1);
    }
    // 1/64 has an exact binary form, so summed frame times carry no rounding error and frame
    // counts can be compared with clip lengths.
    eng::testing::TestEngine test{1.0 / 64.0};
};

// The 0.001 s state is shorter than one frame (about 0.016 s), so it is over by the first test of
// the wait. Even then the completion must not run in the frame that started it.
TEST_F(Player, StateAlreadyPastTheEndCompletesOneFrameAfterTheStart) {
    eng::Animator* animator = MakeAnimator(0.001f);
    test.StepFrames(1);
    int done = 0;
    FromUpdate([&] { AnimationPlayer::PlayMecanim(animator, "show", [&done] { ++done; }); });
    EXPECT_EQ(done, 0);
    test.StepFrames(1);
    EXPECT_EQ(done, 1) << "the first test, one frame after the start";
    test.StepFrames(3);
    EXPECT_EQ(done, 1);
}

TEST_F(Player, LongerStateCompletesAfterItsLengthWithItsParameter) {
    eng::Animator* animator = MakeAnimator(0.5f);
    test.StepFrames(1);
    int got = 0;
    AnimationPlayer::PlayMecanim<int>(
        animator, "show", [&got](int value) { got = value; }, 7);
    // 31 frames are 0.484 s, one frame short of the clip's 0.5 s. The four frames stepped later
    // reach 35, which leaves the wait a little room to notice the end.
    test.StepFrames(31);
    EXPECT_EQ(got, 0);
    // The time is in seconds since the state started; a fraction of the clip would read about 0.97
    // here instead of 0.484.
    EXPECT_NEAR(AnimationPlayer::GetAnimatorTime(animator), 31.0f / 64.0f, 1e-3f);
    test.StepFrames(4);
    EXPECT_EQ(got, 7);
}

TEST_F(Player, InactiveAnimatorIsNotEnabledAndTheWaitEndsAtOnce) {
    eng::Animator* animator = MakeAnimator(0.5f);
    // Both the component and its object are switched off. PlayMecanim switches a stopped animator
    // back on when its object is active, and this checks that it leaves the component alone when
    // the object is not.
    animator->SetEnabled(false);
    animator->gameObject()->SetActive(false);
    int done = 0;
    AnimationPlayer::PlayMecanim(animator, "show", [&done] { ++done; });
    EXPECT_FALSE(animator->enabled());
    test.StepFrames(1);
    EXPECT_EQ(done, 1);
}

// The cut comes after 5 frames and the whole case lasts 87 frames, about 1.4 s, so the 10 s idle
// state cannot be what ends the wait.
TEST_F(Player, StateWaitEndsOnceWhenItsAnimatorIsDestroyedDeactivatedOrStopped) {
    const std::pair<const char*, std::function<void(eng::Animator*)>> cuts[] = {
        {"destroyed", [](eng::Animator* a) { eng::Destroy(a->gameObject()); }},
        {"deactivated", [](eng::Animator* a) { a->gameObject()->SetActive(false); }},
        {"stopped", [](eng::Animator* a) { AnimationPlayer::StopMecanim(a); }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        eng::Animator* animator = MakeAnimator(0.5f);
        // The second lambda copies the structured binding into a variable of its own with an init
        // capture, so it does not capture the binding itself.
        ExpectOneCompletionWhenCut(
            [animator](AnimationPlayer::Callback done) {
                AnimationPlayer::PlayMecanim(animator, "idle", std::move(done)); // loops for 10 s
            },
            [animator, cut = cut] { cut(animator); });
    }
}

TEST_F(Player, StopMecanimFreezesTheStateWhereItIs) {
    eng::Animator* animator = MakeAnimator(0.5f);
    AnimationPlayer::PlayMecanim(animator, "show");
    test.StepFrames(8);
    AnimationPlayer::StopMecanim(animator);
    // Read after the stop and again eight frames later. A state that kept running would move from
    // 0.125 s to 0.25 s.
    const float stoppedAt = AnimationPlayer::GetAnimatorTime(animator);
    test.StepFrames(8);
    EXPECT_FALSE(animator->enabled());
    EXPECT_NEAR(stoppedAt, 8.0f / 64.0f, 1e-3f);
    EXPECT_FLOAT_EQ(AnimationPlayer::GetAnimatorTime(animator), stoppedAt);
    AnimationPlayer::PlayMecanim(animator, "show");
    EXPECT_TRUE(animator->enabled()) << "playing again switches it back on";
}

TEST_F(Player, LegacyClipCompletesOnceWhenItHasStoppedPlaying) {
    eng::Animation* animation = MakeLegacy("coin");
    int done = 0;
    AnimationPlayer::PlayLegacy(animation, "pop", [&done] { ++done; });
    EXPECT_TRUE(animation->IsPlaying("pop"));
    // Two frames short of the end; the next step goes to frame 34, two past it.
    test.StepFrames(30); // the clip is 32 frames long
    EXPECT_EQ(done, 0);
    test.StepFrames(4);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(done, 1);
    test.StepFrames(40);
    EXPECT_EQ(done, 1);
}

// Three ways to have nothing to wait for: an inactive object, a clip name that was never added and
// a null component. In each the completion runs inside the PlayLegacy call itself, so callers must
// be ready for it before the call returns.
TEST_F(Player, LegacyClipThatCannotPlayCompletesAtOnce) {
    eng::Animation* inactive = MakeLegacy("hidden");
    inactive->gameObject()->SetActive(false);
    eng::Animation* active = MakeLegacy("shown");
    const std::pair<eng::Animation*, const char*> cases[] = {
        {inactive, "pop"}, {active, "no such clip"}, {nullptr, "pop"}};
    for (const auto& [animation, clip] : cases) {
        SCOPED_TRACE(clip);
        int done = 0;
        AnimationPlayer::PlayLegacy(animation, clip, [&done] { ++done; });
        EXPECT_EQ(done, 1) << "checked in the same step, before any frame";
        test.StepFrames(3);
        EXPECT_EQ(done, 1);
    }
    EXPECT_FALSE(inactive->IsPlaying());
}

// Spin never stops by itself, so the single completion has to come from the wait noticing that its
// component is gone, inactive or disabled.
TEST_F(Player, LegacyWaitEndsOnceWhenItsComponentIsDestroyedDeactivatedOrDisabled) {
    const std::pair<const char*, std::function<void(eng::Animation*)>> cuts[] = {
        {"destroyed", [](eng::Animation* a) { eng::Destroy(a->gameObject()); }},
        {"deactivated", [](eng::Animation* a) { a->gameObject()->SetActive(false); }},
        {"disabled", [](eng::Animation* a) { a->SetEnabled(false); }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        eng::Animation* animation = MakeLegacy(name);
        ExpectOneCompletionWhenCut(
            [animation](AnimationPlayer::Callback done) {
                AnimationPlayer::PlayLegacy(animation, "spin", std::move(done)); // loops
            },
            [animation, cut = cut] { cut(animation); });
    }
}

TEST_F(Player, ParticleSystemIsSwitchedOnAndCompletesOnceItsLastParticleDies) {
    eng::ParticleSystem* ps = MakeParticles(false);
    int done = 0;
    AnimationPlayer::PlayParticleSystem(ps, [&done] { ++done; });
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    EXPECT_TRUE(ps->IsAlive());
    // Frame 28 is inside the particles' 32-frame life and frame 36 is beyond it. The system's 0.1
    // s duration is over long before, so the wait follows living particles and not the emission
    // time.
    test.StepFrames(28); // particles live 32 frames
    EXPECT_EQ(done, 0);
    EXPECT_GT(ps->particleCount(), 0);
    test.StepFrames(8);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(done, 1);
    test.StepFrames(40);
    EXPECT_EQ(done, 1);
}

TEST_F(Player, ParticleSystemThatCannotComeAliveCompletesAtOnce) {
    eng::SceneObject* hiddenParent = eng::SceneObject::Create("hidden");
    hiddenParent->SetActive(false);
    // A looping emitter under an inactive parent: switching on its own object does not make it
    // active in the hierarchy, so it never comes alive although it would otherwise emit without
    // end.
    eng::ParticleSystem* ps = MakeParticles(true, hiddenParent->transform());
    // The cast gives both list elements one type; a bare nullptr would leave the list's element
    // type undeducible.
    for (eng::ParticleSystem* target : {ps, static_cast<eng::ParticleSystem*>(nullptr)}) {
        int done = 0;
        AnimationPlayer::PlayParticleSystem(target, [&done] { ++done; });
        EXPECT_EQ(done, 1);
        test.StepFrames(3);
        EXPECT_EQ(done, 1);
    }
    EXPECT_TRUE(ps->gameObject()->activeSelf()) << "its own object is switched on all the same";
}

TEST_F(Player, ParticleWaitEndsOnceWhenItsSystemIsDestroyedOrDeactivated) {
    const std::pair<const char*, std::function<void(eng::ParticleSystem*)>> cuts[] = {
        {"destroyed", [](eng::ParticleSystem* p) { eng::Destroy(p->gameObject()); }},
        {"deactivated", [](eng::ParticleSystem* p) { p->gameObject()->SetActive(false); }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        // The looping emitter keeps making particles, so only the cut can end this wait.
        eng::ParticleSystem* ps = MakeParticles(true);
        ExpectOneCompletionWhenCut(
            [ps](AnimationPlayer::Callback done) {
                AnimationPlayer::PlayParticleSystem(ps, std::move(done));
            },
            [ps, cut = cut] { cut(ps); });
    }
}

class Shaking : public ::testing::Test {
protected:
    // Declared first because members are initialised in order: the engine has to exist before the
    // initialisers below create objects and the manager.
    eng::testing::TestEngine test;
    eng::Transform* a = eng::SceneObject::Create("a")->transform();
    eng::Transform* b = eng::SceneObject::Create("b")->transform();
    ShakeManager* shake = ShakeManager::Instance();
    void SetUp() override {
        a->SetLocalPosition({10, 20, 3});
        b->SetLocalPosition({-5, 0, 1});
    }
};

// With a count of zero there is nothing to move: the position is the same right after the call and
// one frame later, and the completion still arrives by then.
TEST_F(Shaking, ZeroCountRestoresAndCompletesAfterOneWaitWithoutMoving) {
    shake->Regist(a);
    int done = 0;
    shake->Shake(0, 15, 0.002f, [&done] { ++done; });
    EXPECT_EQ(a->localPosition(), (eng::Vector3{10, 20, 3}));
    test.StepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->localPosition(), (eng::Vector3{10, 20, 3}));
}

TEST_F(Shaking, AllMoveTogetherWithinRangeAndStopRestoresExactly) {
    // A fixed seed makes the random offsets the same on every run.
    Utility::SeedRandom(5);
    shake->Regist(a);
    shake->Regist(b);
    int done = 0;
    // The huge count keeps the shake going through the five frames, so Stop is what ends it.
    shake->Shake(2000000, 15, 0.002f, [&done] { ++done; });
    for (int frame = 0; frame < 5; ++frame) {
        test.StepFrames(1);
        // The offsets are measured from the positions set in SetUp. Equal offsets for both objects
        // show that one random displacement is shared per move, not drawn for each object.
        const eng::Vector3 da = a->localPosition() - eng::Vector3{10, 20, 3};
        const eng::Vector3 db = b->localPosition() - eng::Vector3{-5, 0, 1};
        EXPECT_NEAR(da.x, db.x, 1e-4f);
        EXPECT_NEAR(da.y, db.y, 1e-4f);
        // Depth must stay untouched, or shaken objects could change their drawing order.
        EXPECT_FLOAT_EQ(da.z, 0.0f);
        EXPECT_LE(da.Length(), 15.0f + 1e-3f);
    }
    shake->Stop();
    test.StepFrames(1);
    EXPECT_EQ(done, 1);
    // Compared exactly, without the tolerance used above, so a restore that left even a rounding
    // error behind would fail.
    EXPECT_EQ(a->localPosition(), (eng::Vector3{10, 20, 3}));
    EXPECT_EQ(b->localPosition(), (eng::Vector3{-5, 0, 1}));
}

// A screen of a scene that a reconnect replaces; it counts the completions that reach it.
struct LobbyScreen : eng::Behaviour {
    // Static so that the count can still be read after the load has destroyed the screen; SetUp
    // resets it for each test.
    static inline int nReached = 0;
    // A Ref turns false when its target is destroyed, which a raw pointer could not tell.
    static inline eng::Ref<LobbyScreen> last;
    eng::Ref<eng::Animator> aniShow;
    eng::Ref<eng::Text> textCoins;
    void OnFinished() { ++nReached; }
};

class SceneLoadMidWait : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneManager::RegisterScene("Lobby", [] {
            auto* screen = eng::SceneObject::Create("Lobby")->AddComponent<LobbyScreen>();
            screen->aniShow = MakeAnimator(0.5f, screen->transform());
            screen->textCoins =
                eng::SceneObject::Create("coins", screen->transform())->AddComponent<eng::Text>();
            LobbyScreen::last = screen;
        });
        // An empty scene whose only use is to replace the lobby.
        eng::SceneManager::RegisterScene("Relay", [] {});
        LobbyScreen::nReached = 0;
        eng::SceneManager::LoadScene("Lobby");
        // The load needs a frame to build the scene; only then does last hold the new screen.
        test.StepFrames(1);
        screen = LobbyScreen::last.Get();
    }
    // Counts every run and passes it on to the screen, the way a screen binds its completions.
    AnimationPlayer::Callback CountedCompletion(int& nRuns_) {
        // The run is counted before the bound call and outside it. A completion that runs but
        // finds its screen gone therefore raises nRuns_ and leaves nReached alone, which lets the
        // tests tell the two apart.
        return [&nRuns_, onFinished = BindRef(screen, &LobbyScreen::OnFinished)] {
            ++nRuns_;
            onFinished();
        };
    }
    // Afterwards the raw screen member points to a destroyed object, so a test must not use it any
    // more.
    void Reconnect() {
        eng::SceneManager::LoadScene("Relay");
        test.StepFrames(1);
        ASSERT_FALSE(LobbyScreen::last) << "the load destroyed the screen";
    }
    eng::testing::TestEngine test{1.0 / 64.0};
    LobbyScreen* screen = nullptr;
};

TEST_F(SceneLoadMidWait, CountAndStateWaitCompleteOnceWithoutReachingTheGoneScreen) {
    ASSERT_NE(screen, nullptr);
    int nCounted = 0;
    int nShown = 0;
    Utility::AnimateNumber(screen->textCoins.Get(), 0, 1000, 0.5f, true, CountedCompletion(nCounted));
    AnimationPlayer::PlayMecanim(screen->aniShow.Get(), "show", CountedCompletion(nShown));
    // Eight frames are 0.125 s of the 0.5 s that both waits take, so the load falls in the middle
    // of them.
    test.StepFrames(8);
    ASSERT_EQ(nCounted + nShown, 0);
    Reconnect();
    // Well past the original 0.5 s, so a wait that ended early and then fired again at its normal
    // time would be counted twice.
    test.StepFrames(60);
    EXPECT_EQ(nCounted, 1);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(LobbyScreen::nReached, 0);
}

TEST_F(SceneLoadMidWait, ShakeWhoseManagerWentWithTheSceneStillCompletesOnce) {
    ShakeManager::Instance()->Regist(screen->transform());
    int nShaken = 0;
    ShakeManager::Instance()->Shake(2000000, 15, 0.002f, CountedCompletion(nShaken));
    test.StepFrames(4);
    Reconnect();
    // Asked through HasInstance because Instance makes a manager where there is none. The
    // completion must come even though the object that ran the shake is gone.
    EXPECT_FALSE(ShakeManager::HasInstance());
    test.StepFrames(3);
    EXPECT_EQ(nShaken, 1);
    EXPECT_EQ(LobbyScreen::nReached, 0);
}

// The counterpart of the two tests above: without a reconnect the same binding does reach the
// screen, so their zero comes from the destroyed screen and not from a binding that never works.
TEST_F(SceneLoadMidWait, CompletionsReachAScreenThatIsStillThere) {
    int nShown = 0;
    AnimationPlayer::PlayMecanim(screen->aniShow.Get(), "show", CountedCompletion(nShown));
    test.StepFrames(40);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(LobbyScreen::nReached, 1);
}

} // namespace
