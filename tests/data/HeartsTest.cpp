#include "DataFixture.h"

#include "data/DecreaseHeartManager.h"
#include "data/LifeManager.h"
#include "data/TimerManager.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/CommonResource.h"

#include <chrono>
#include <cmath>

namespace data_test {
namespace {

using namespace std::chrono_literals;

constexpr int MAX_LIFE = 5;
constexpr float CHARGE = 1800.0f;

class Hearts : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Start();
    }
    // The boot's start of the hearts; ready once the timer manager has restored its countdowns.
    void Start() {
        LifeManager::Instance()->StartTimer(MAX_LIFE, CHARGE);
        test.StepFrames(2);
        life = LifeManager::Instance();
        ASSERT_TRUE(life->isReady());
    }
    // A start with this many hearts stored and the next-heart countdown at these seconds.
    void StartWith(int hearts, float remainSeconds) {
        TimerManager::Instance()->Unregist(LifeManager::TIMER_ID);
        PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, hearts);
        Start();
        TimerManager::Instance()->Modify(LifeManager::TIMER_ID, remainSeconds);
    }
    void Restart() {
        LifeManager::Release();
        TimerManager::Release();
        test.StepFrames(1);
        Start();
    }
    [[nodiscard]] bool CountdownRuns() const {
        return TimerManager::Instance()->IsUse(LifeManager::TIMER_ID);
    }
    [[nodiscard]] int StoredHearts() const {
        return PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE, -1);
    }

    LifeManager* life = nullptr;
};

TEST_F(Hearts, AFirstStartHasAllFreeHeartsAndNoCountdown) {
    EXPECT_EQ(life->currentLife(), 5);
    EXPECT_TRUE(life->IsFreeChargeMax());
    EXPECT_FALSE(CountdownRuns());
    EXPECT_EQ(life->GetParseMinSecString(), "00:00");
}

TEST_F(Hearts, TheFirstMissingHeartStartsAFullRechargeAndLaterOnesDoNot) {
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(StoredHearts(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
    test.StepSeconds(2.5);
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1798.0f);
    EXPECT_FALSE(life->IsFreeChargeMax());
}

TEST_F(Hearts, SpendingNeverGoesBelowZero) {
    StartWith(2, 900.0f);
    life->Decrease(3);
    EXPECT_EQ(life->currentLife(), 0);
    life->Decrease(1);
    EXPECT_EQ(life->currentLife(), 0);
    EXPECT_EQ(StoredHearts(), 0);
    EXPECT_EQ(life->GetNextChargeSeconds(), 900.0f) << "the recharge goes on";
}

TEST_F(Hearts, DueHeartsAreGrantedAndOverdueTimeCountsTowardTheNext) {
    const struct {
        int hearts;
        float remain;
        int expectedHearts;
        bool countdown;
        float expectedRemain;
    } cases[] = {
        {4, 0.0f, 5, false, 0.0f},       {1, -5000.0f, 4, true, 400.0f}, {3, -9000.0f, 5, false, 0.0f},
        {2, -2000.0f, 4, true, 1600.0f}, {2, -0.5f, 3, true, 1799.5f},   {2, 30.0f, 2, true, 30.0f},
        {4, -1799.0f, 5, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hearts << " hearts, " << c.remain << " s");
        StartWith(c.hearts, c.remain);
        life->SetLifeAndRefreshSeconds();
        EXPECT_EQ(life->currentLife(), c.expectedHearts);
        EXPECT_EQ(StoredHearts(), c.expectedHearts);
        EXPECT_EQ(CountdownRuns(), c.countdown);
        EXPECT_FLOAT_EQ(life->GetNextChargeSeconds(), c.expectedRemain);
    }
}

TEST_F(Hearts, HeartsAboveTheMaximumDoNotRegenerate) {
    life->Increase(10);
    EXPECT_EQ(life->currentLife(), 15);
    EXPECT_FALSE(CountdownRuns());
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 15);
    life->Decrease(11);
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
}

TEST_F(Hearts, AHeartGivenDuringARechargeKeepsItsTimeLeft) {
    StartWith(2, 900.0f);
    life->Increase(1);
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_EQ(life->GetNextChargeSeconds(), 900.0f);
    life->Increase(2);
    EXPECT_FALSE(CountdownRuns()) << "full again";
}

TEST_F(Hearts, HeartsComeBackWhileTheApplicationIsClosed) {
    life->Decrease(4);
    test.SetFocus(false);
    test.wallClock().Advance(1h);
    Restart();
    EXPECT_EQ(life->currentLife(), 1);
    life->SetLifeAndRefreshSeconds();
    // Due after 1800 s and 3600 s (the restart's first tick took a second more), 1 s toward the third.
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_FLOAT_EQ(life->GetNextChargeSeconds(), 1799.0f);

    test.SetFocus(false);
    test.wallClock().Advance(3h);
    test.SetFocus(true);
    test.StepFrames(1);
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 5);
    EXPECT_FALSE(CountdownRuns());
}

TEST_F(Hearts, ACountdownLostWithTheApplicationIsDueAtOnce) {
    life->Decrease(2);
    Restart(); // closed without losing focus: no countdown was stored
    EXPECT_EQ(life->currentLife(), 3);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(life->GetNextChargeSeconds(), 0.0f);
    life->SetLifeAndRefreshSeconds();
    EXPECT_EQ(life->currentLife(), 4);
    EXPECT_EQ(life->GetNextChargeSeconds(), 1800.0f);
}

TEST_F(Hearts, TheCountdownReadsAsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {125.7f, "02:05"}, {119.6f, "01:59"},   {3599.0f, "59:59"}, {1800.0f, "30:00"},
        {59.99f, "00:59"}, {6000.0f, "100:00"}, {-3.0f, "00:00"},
    };
    StartWith(1, 0.0f);
    for (const auto& c : cases) {
        TimerManager::Instance()->Modify(LifeManager::TIMER_ID, c.seconds);
        EXPECT_EQ(life->GetParseMinSecString(), c.text) << c.seconds;
    }
}

// The heart-spending animation over a button.
class SpendAnimation : public DataFixture {
protected:
    static constexpr float CLIP_SECONDS = 0.25f;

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
    DecreaseHeartManager::Play(retry, {}, [&second] { ++second; });
    EXPECT_EQ(DecreaseHeartManager::animator()->transform()->parent(), retry);
    test.StepSeconds(2 * CLIP_SECONDS);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SpendAnimation, AnObjectDestroyedWithItsParentIsMadeAgain) {
    CommonResource::Instance()->prefabDecreaseHeart = HeartTemplate();
    DecreaseHeartManager::Initialize();
    eng::Transform* popup = MakeButton("popup");
    DecreaseHeartManager::Play(popup, {}, {});
    eng::Destroy(popup->gameObject());
    test.StepFrames(1);
    EXPECT_FALSE(DecreaseHeartManager::animator());

    int done = 0;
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
} // namespace data_test
