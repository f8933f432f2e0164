/*
 * Checks the one shared animation object that is moved under a button, played once and hidden
 * again. Each test starts by filling the template in CommonResource, or leaving it empty, and then
 * calls Initialize, which builds the object from it. Play reparents the object, places it and
 * starts the clip; the callback runs when the clip has ended. The tests step the engine's clock by
 * parts of the clip length, so they can look at the state before and after that end.
 */
#include "data/DataFixture.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "ui/CommonResource.h"
#include "ui/DecreaseHeartManager.h"

namespace ui_test {
namespace {

using data_test::DataFixture;
using data_test::Logged;

// The heart-spending animation over a button.
class SpendAnimation : public DataFixture {
protected:
    static constexpr float CLIP_SECONDS = 0.25f;

    // Builds the smallest controller the manager can use: a looping idle state and the state named
    // by ANIMATION_STATE, whose quarter-second clip sets when the callback is due.
    static ObjectTemplate HeartTemplate() {
        return ObjectTemplate::Of<eng::Animator>("DecreaseHeart", [](eng::Transform* parent) {
            auto controller = std::make_shared<eng::AnimatorController>();
            controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Loop().Build());
            controller->AddState(DecreaseHeartManager::ANIMATION_STATE,
                                 eng::AnimationClipBuilder("decrease").Length(CLIP_SECONDS).Build());
            auto* animator =
                eng::SceneObject::Create("decrease_heart", parent)->AddComponent<eng::Animator>();
            animator->SetController(controller);
            return animator;
        });
    }
    eng::Transform* MakeButton(const char* name) { return eng::SceneObject::Create(name)->transform(); }
};

TEST_F(SpendAnimation, PlaysUnderTheButtonThenHidesAndCallsBackOnce) {
    // The template has to be in place before Initialize, which logs an error and makes nothing
    // when it is empty.
    CommonResource::Instance()->prefabDecreaseHeart = HeartTemplate();
    DecreaseHeartManager::Initialize();
    eng::Animator* animator = DecreaseHeartManager::animator();
    ASSERT_TRUE(animator);
    EXPECT_FALSE(animator->gameObject()->activeSelf());
    DecreaseHeartManager::Initialize();
    EXPECT_EQ(DecreaseHeartManager::animator(), animator) << "one shared object";

    eng::Transform* button = MakeButton("start");
    int done = 0;
    DecreaseHeartManager::Play(button, {10.0f, -20.0f}, [&done] { ++done; });
    EXPECT_EQ(animator->transform()->parent(), button);
    EXPECT_EQ(animator->transform()->localPosition().x, 10.0f);
    EXPECT_EQ(animator->transform()->localPosition().y, -20.0f);
    EXPECT_TRUE(animator->gameObject()->activeInHierarchy());
    // 0.125 s is half the clip, so nothing is reported yet; the next step brings the total to
    // 0.375 s, past the end at 0.25 s. The third step shows that the callback doesn't run again.
    test.StepSeconds(CLIP_SECONDS / 2);
    EXPECT_EQ(done, 0);
    test.StepSeconds(CLIP_SECONDS);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(animator->gameObject()->activeSelf());
    test.StepSeconds(CLIP_SECONDS);
    EXPECT_EQ(done, 1);
}

TEST_F(SpendAnimation, ASecondPlayMovesTheObjectAndOnlyTheLastCallbackRuns) {
    CommonResource::Instance()->prefabDecreaseHeart = HeartTemplate();
    DecreaseHeartManager::Initialize();
    int first = 0;
    int second = 0;
    DecreaseHeartManager::Play(MakeButton("start"), {}, [&first] { ++first; });
    test.StepSeconds(CLIP_SECONDS / 2);
    eng::Transform* retry = MakeButton("retry");
    // The first clip is only half played here, so its callback is still pending and gets replaced.
    DecreaseHeartManager::Play(retry, {}, [&second] { ++second; });
    EXPECT_EQ(DecreaseHeartManager::animator()->transform()->parent(), retry);
    // Half a second covers the whole clip even when it starts over with the second call.
    test.StepSeconds(2 * CLIP_SECONDS);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SpendAnimation, AnObjectDestroyedWithItsParentIsMadeAgain) {
    CommonResource::Instance()->prefabDecreaseHeart = HeartTemplate();
    DecreaseHeartManager::Initialize();
    eng::Transform* popup = MakeButton("popup");
    DecreaseHeartManager::Play(popup, {}, {});
    // The animation object is a child of the popup by now, so it goes with it.
    eng::Destroy(popup->gameObject());
    test.StepFrames(1);
    EXPECT_FALSE(DecreaseHeartManager::animator());

    int done = 0;
    // Initialize isn't called again: Play itself notices that the object is gone and builds a new
    // one from the template.
    DecreaseHeartManager::Play(MakeButton("start"), {}, [&done] { ++done; });
    ASSERT_TRUE(DecreaseHeartManager::animator());
    test.StepSeconds(2 * CLIP_SECONDS);
    EXPECT_EQ(done, 1);
}

TEST_F(SpendAnimation, WithoutATemplateTheAnimationIsSkippedAndTheCallbackRunsAtOnce) {
    DecreaseHeartManager::Initialize();
    EXPECT_TRUE(Logged("prefabDecreaseHeart is empty"));
    EXPECT_FALSE(DecreaseHeartManager::animator());
    int done = 0;
    DecreaseHeartManager::Play(MakeButton("start"), {}, [&done] { ++done; });
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace ui_test
