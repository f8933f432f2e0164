// The waits game code builds on the animation components: play an animator state and call back once its
// normalized time has passed 1; play a legacy clip and call back once it stops; activate a particle
// system and call back once it is no longer alive. Written here as routines to prove the engine reports
// what these waits need, frame by frame.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using eng::AnimationClipBuilder;
using eng::Animator;
using eng::AnimatorController;
using eng::Ref;
using eng::Routine;
using eng::SceneObject;

constexpr double kStep = 1.0 / 64.0;

void PlayState(const Ref<Animator>& animator, const std::string& state) {
    if (animator && animator->gameObject()->activeInHierarchy()) {
        animator->SetEnabled(true);
        animator->Play(state, -1, 0.0f);
    }
}

Routine PlayStateThenCall(Ref<Animator> animator, std::string state, std::function<void()> onComplete) {
    PlayState(animator, state);
    co_await eng::NextFrame{}; // the animator reports the new state from the next frame
    while (animator && animator->gameObject()->activeInHierarchy() &&
           animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.0f) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

Routine PlayLegacyThenCall(Ref<eng::Animation> animation, std::string clip,
                           std::function<void()> onComplete) {
    animation->Play(clip);
    while (animation && animation->IsPlaying(clip)) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

Routine PlayParticlesThenCall(Ref<eng::ParticleSystem> particles, std::function<void()> onComplete) {
    particles->gameObject()->SetActive(true);
    while (particles && particles->IsAlive()) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

float AnimatorSeconds(const Animator& animator) {
    return animator.GetCurrentClipLength(0) * animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
}

// Game code starts its waits from its own frame hooks; this host does so in its Update.
class Host : public eng::Behaviour {
public:
    std::function<Routine()> next;

protected:
    void Update() override {
        if (next) {
            StartRoutine(std::exchange(next, {})());
        }
    }
};

class AnimationWaits : public ::testing::Test {
protected:
    eng::testing::TestEngine test{kStep};
    Host* host = SceneObject::Create("sdk")->AddComponent<Host>();
    SceneObject* popup = SceneObject::Create("popup");
    Animator* animator = popup->AddComponent<Animator>();
    std::int64_t startedAt = -1;
    std::int64_t completedAt = -1;

    void SetUp() override {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("idle", nullptr)
            .AddState("flash", AnimationClipBuilder("flash").Length(0.01f).Build())
            .AddState("empty", nullptr)
            .AddState("open", AnimationClipBuilder("open").Length(0.5f).Build())
            .AddState("pulse", AnimationClipBuilder("pulse").Length(0.5f).Loop().Build());
        animator->SetController(controller);
        test.StepFrames(1); // hosts start before their first Update
    }

    // Starts a wait in the host's next Update and runs frames until it completes (or a bound is hit).
    void RunWait(std::function<Routine(std::function<void()>)> wait) {
        host->next = [this, wait] {
            startedAt = eng::Time::frameCount();
            return wait([this] { completedAt = eng::Time::frameCount(); });
        };
        for (int i = 0; i < 200 && completedAt < 0; ++i) {
            test.StepFrames(1);
        }
    }
    void WaitForState(const std::string& state) {
        RunWait(
            [this, state](std::function<void()> done) { return PlayStateThenCall(animator, state, done); });
    }
};

TEST_F(AnimationWaits, StateAlreadyPastItsEndCompletesOneFrameAfterTheStart) {
    for (const char* state : {"flash", "empty"}) {
        completedAt = -1;
        WaitForState(state);
        EXPECT_EQ(completedAt - startedAt, 1) << state;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(state));
    }
}

TEST_F(AnimationWaits, StateWaitEndsInTheFirstFrameThatSeesNormalizedTimePastOne) {
    // Played in the start frame, the animator has run 32 frames of a 0.5 s clip (exactly 1) when the
    // routine looks 32 frames later; one more frame puts it past 1.
    for (const char* state : {"open", "pulse"}) {
        completedAt = -1;
        WaitForState(state);
        EXPECT_EQ(completedAt - startedAt, 33) << state;
        EXPECT_FLOAT_EQ(AnimatorSeconds(*animator), 34.0f / 64.0f) << state; // the frame then ran on
    }
}

TEST_F(AnimationWaits, StateWaitOnAnInactiveObjectCompletesAfterOneFrameWithoutEnablingIt) {
    animator->SetEnabled(false);
    popup->SetActive(false);
    WaitForState("open");
    EXPECT_EQ(completedAt - startedAt, 1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimationWaits, StateWaitEndsWhenTheAnimatorIsDestroyed) {
    host->next = [this] {
        startedAt = eng::Time::frameCount();
        return PlayStateThenCall(animator, "open", [this] { completedAt = eng::Time::frameCount(); });
    };
    test.StepFrames(3); // starts in the first of these
    eng::Destroy(popup);
    test.StepFrames(2); // gone at the end of the next frame, noticed in the one after
    EXPECT_EQ(completedAt - startedAt, 4);
}

TEST_F(AnimationWaits, LegacyWaitEndsOnceTheClipHasStopped) {
    auto* animation = popup->AddComponent<eng::Animation>();
    animation->AddClip(AnimationClipBuilder("drop").Length(0.5f).Build());
    RunWait([animation](std::function<void()> done) { return PlayLegacyThenCall(animation, "drop", done); });
    EXPECT_EQ(completedAt - startedAt, 32); // stopped in the animation pass of the 32nd frame after the start
}

TEST_F(AnimationWaits, ParticleWaitEndsOnceTheSystemIsNoLongerAlive) {
    SceneObject* effect = SceneObject::Create("effect");
    effect->SetActive(false);
    auto* particles = effect->AddComponent<eng::ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.25f;
    particles->rateOverTime = 0.0f;
    particles->burstCount = 5;
    particles->startLifetime = 0.5f;
    RunWait([particles](std::function<void()> done) { return PlayParticlesThenCall(particles, done); });
    // Burst in the start frame, aged by the 32 frames after it: gone in the 32nd.
    EXPECT_EQ(completedAt - startedAt, 33);
    EXPECT_TRUE(effect->activeSelf());
}

} // namespace
