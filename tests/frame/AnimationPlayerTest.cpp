#include "frame/AnimationPlayer.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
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
            std::exchange(action, {})();
        }
    }
};

class Player : public ::testing::Test {
protected:
    void FromUpdate(std::function<void()> action) {
        eng::SceneObject::Create("caller")->AddComponent<OnNextUpdate>()->action = std::move(action);
        test.StepFrames(1);
    }
    eng::Animator* MakeAnimator(float clipSeconds) {
        auto controller = std::make_shared<eng::AnimatorController>();
        controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(10).Loop().Build());
        controller->AddState("show", eng::AnimationClipBuilder("show").Length(clipSeconds).Build());
        auto* animator = eng::SceneObject::Create("popup")->AddComponent<eng::Animator>();
        animator->SetController(controller);
        return animator;
    }
    eng::testing::TestEngine test{1.0 / 64.0};
};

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
    test.StepFrames(31);
    EXPECT_EQ(got, 0);
    EXPECT_NEAR(AnimationPlayer::GetAnimatorTime(animator), 31.0f / 64.0f, 1e-3f);
    test.StepFrames(4);
    EXPECT_EQ(got, 7);
}

TEST_F(Player, InactiveAnimatorIsNotEnabledAndTheWaitEndsAtOnce) {
    eng::Animator* animator = MakeAnimator(0.5f);
    animator->SetEnabled(false);
    animator->gameObject()->SetActive(false);
    int done = 0;
    AnimationPlayer::PlayMecanim(animator, "show", [&done] { ++done; });
    EXPECT_FALSE(animator->enabled());
    test.StepFrames(1);
    EXPECT_EQ(done, 1);
}

class Shaking : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    eng::Transform* a = eng::SceneObject::Create("a")->transform();
    eng::Transform* b = eng::SceneObject::Create("b")->transform();
    ShakeManager* shake = ShakeManager::Instance();
    void SetUp() override {
        a->SetLocalPosition({10, 20, 3});
        b->SetLocalPosition({-5, 0, 1});
    }
};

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
    Utility::SeedRandom(5);
    shake->Regist(a);
    shake->Regist(b);
    int done = 0;
    shake->Shake(2000000, 15, 0.002f, [&done] { ++done; });
    for (int frame = 0; frame < 5; ++frame) {
        test.StepFrames(1);
        const eng::Vector3 da = a->localPosition() - eng::Vector3{10, 20, 3};
        const eng::Vector3 db = b->localPosition() - eng::Vector3{-5, 0, 1};
        EXPECT_NEAR(da.x, db.x, 1e-4f);
        EXPECT_NEAR(da.y, db.y, 1e-4f);
        EXPECT_FLOAT_EQ(da.z, 0.0f);
        EXPECT_LE(da.Length(), 15.0f + 1e-3f);
    }
    shake->Stop();
    test.StepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->localPosition(), (eng::Vector3{10, 20, 3}));
    EXPECT_EQ(b->localPosition(), (eng::Vector3{-5, 0, 1}));
}

} // namespace
