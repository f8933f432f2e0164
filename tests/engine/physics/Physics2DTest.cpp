/*
 * Checks when overlapping 2D boxes report a trigger enter, by stepping a test engine frame by
 * frame and recording the hook calls. The fixture places an 80 × 50 trigger at the origin and a 20
 * × 20 solid box 100 units above it, each with a recorder on its object. Tests move, scale,
 * disable or destroy the boxes, step the engine so that contacts are worked out again, and compare
 * the recorded enters. With both boxes at x = 0 and unscaled, they overlap while their centres are
 * less than 25 + 10 = 35 units apart in height.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

using eng::BoxCollider2D;
using eng::Collider2D;
using eng::SceneObject;
using eng::Vector3;

// Counts trigger enters on its object and runs an optional reaction.
class TriggerRecorder : public eng::Behaviour {
public:
    std::vector<Collider2D*> entered;
    std::function<void(Collider2D*)> reaction;

protected:
    void OnTriggerEnter2D(Collider2D* other) override {
        // Recorded before the reaction runs, so the enter counts even if the reaction destroys the
        // other object. The pointers may dangle later: compare them, don't follow them.
        entered.push_back(other);
        // Calling an empty std::function throws, and most tests set no reaction.
        if (reaction) {
            reaction(other);
        }
    }
};

// Moves its object down by `speed` units per frame.
class Faller : public eng::Behaviour {
public:
    float speed = 10.0f;

protected:
    void Update() override {
        const Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x, p.y - speed, p.z});
    }
};

BoxCollider2D* MakeBox(const char* name, Vector3 position, eng::Vector2 size, bool isTrigger) {
    SceneObject* object = SceneObject::Create(name);
    object->transform()->SetLocalPosition(position);
    auto* box = object->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = isTrigger;
    return box;
}

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        catcher = MakeBox("Catcher", {0, 0, 0}, {80, 50}, true);
        catcherLog = catcher->gameObject()->AddComponent<TriggerRecorder>();
        mover = MakeBox("Pixel", {0, 100, 0}, {20, 20}, false);
        moverLog = mover->gameObject()->AddComponent<TriggerRecorder>();
    }
    // Only the transform changes here; enters are reported by the next StepFrames.
    void MoveTo(float y) { mover->transform()->SetLocalPosition({0, y, 0}); }
    eng::Physics2D& physics() { return test.engine().GetSystem<eng::Physics2D>(); }

    eng::testing::TestEngine test;
    // Plain pointers that do not keep their objects alive: once a test destroys the mover's object
    // and steps a frame, mover and moverLog must not be used.
    BoxCollider2D* catcher = nullptr;
    BoxCollider2D* mover = nullptr;
    TriggerRecorder* catcherLog = nullptr;
    TriggerRecorder* moverLog = nullptr;
};

TEST_F(Physics2DTest, EnterFiresOncePerContactBeginOnBothObjects) {
    auto* faller = mover->gameObject()->AddComponent<Faller>();
    test.StepFrames(6); // 100 → 40: touching from y = 35 down
    EXPECT_TRUE(catcherLog->entered.empty());
    // The move to 30 and the enter fall in the same frame, so contacts are worked out after Update
    // has run.
    test.StepFrames(1); // 30: overlapping
    ASSERT_EQ(catcherLog->entered, std::vector<Collider2D*>{mover});
    EXPECT_EQ(moverLog->entered, std::vector<Collider2D*>{catcher});
    test.StepFrames(5); // still inside
    EXPECT_EQ(catcherLog->entered.size(), 1u);
    EXPECT_TRUE(physics().AreTouching(catcher, mover));

    // Left on, the faller would take the box from 35 to 25 within the next step, and it would
    // overlap instead of just touching.
    faller->SetEnabled(false);
    MoveTo(35.0f); // edges touching only: separated
    test.StepFrames(1);
    EXPECT_FALSE(physics().AreTouching(catcher, mover));
    MoveTo(0.0f);
    test.StepFrames(1);
    EXPECT_EQ(catcherLog->entered.size(), 2u) << "touching again after separating is a new contact";
    EXPECT_EQ(moverLog->entered.size(), 2u);
}

TEST_F(Physics2DTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
    catcher->isTrigger = false;
    MoveTo(0.0f);
    auto* second = catcher->gameObject()->AddComponent<BoxCollider2D>(); // same object as the catcher
    second->isTrigger = true;
    second->size = {10, 10};
    // Covers x from 25 to 35, inside the catcher's -40 to 40 and clear of the pixel's -10 to 10.
    second->offset = {30, 0}; // overlaps its own object's box, not the pixel
    test.StepFrames(2);
    EXPECT_TRUE(catcherLog->entered.empty()) << "two solid boxes, and a trigger on the same object";
    EXPECT_EQ(physics().ContactCount(), 0u);
    // One trigger in the pair is enough, on either side, and switching it on while the boxes
    // already overlap starts a contact.
    mover->isTrigger = true;
    test.StepFrames(1);
    EXPECT_EQ(catcherLog->entered.size(), 1u);
}

TEST_F(Physics2DTest, ScaleAndOffsetPlaceTheBox) {
    MoveTo(80.0f); // 45 units above the catcher's top edge
    test.StepFrames(1);
    EXPECT_TRUE(catcherLog->entered.empty());
    SceneObject* parent = SceneObject::Create("Scaled");
    parent->transform()->SetLocalScale({1, 4, 1});
    // With false the local values are kept, so the parent's scale takes effect: 50 × 4 = 200,
    // which puts the top edge at 100, above the pixel's bottom edge at 70.
    catcher->transform()->SetParent(parent->transform(), false); // 200 units tall now
    test.StepFrames(1);
    EXPECT_EQ(catcherLog->entered.size(), 1u);

    // The box is now centred at 80 + 300 = 380 and covers 370 to 390, while its object stays at
    // 80. The points below hit the moved box, the scaled catcher and the gap between them.
    mover->offset = {0, 300};
    test.StepFrames(1);
    EXPECT_FALSE(physics().AreTouching(catcher, mover));
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 380}), mover);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 90}), catcher);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 200}), nullptr);
    mover->gameObject()->SetLayer(5);
    // The second argument is a mask with one bit per layer, so bit 0 leaves out an object on layer
    // 5.
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 380}, 1u << 0), nullptr);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 380}, 1u << 5), mover);
}

TEST_F(Physics2DTest, SwitchingOffOrDestroyingMidContactIsSafe) {
    MoveTo(0.0f);
    test.StepFrames(1);
    ASSERT_EQ(catcherLog->entered.size(), 1u);

    mover->SetEnabled(false);
    // No frame is stepped in between: switching off drops the contact at once, which is why
    // switching on again counts as a new enter.
    EXPECT_EQ(physics().ContactCount(), 0u) << "a collider switched off leaves its contacts";
    mover->SetEnabled(true);
    test.StepFrames(1);
    EXPECT_EQ(catcherLog->entered.size(), 2u);

    eng::Ref<Collider2D> gone = mover;
    eng::Destroy(mover->gameObject());
    // Destroy takes effect during the frame, not at the call; the Ref turns false once the
    // collider is gone.
    test.StepFrames(1); // the collider is still there this frame, but takes no part
    EXPECT_FALSE(gone);
    EXPECT_EQ(physics().ContactCount(), 0u);
    BoxCollider2D* next = MakeBox("Next", {0, 0, 0}, {20, 20}, false);
    test.StepFrames(1);
    EXPECT_EQ(catcherLog->entered.size(), 3u);
    EXPECT_EQ(catcherLog->entered.back(), next);
}

// The catch pattern: the trigger's hook hides or destroys what it caught, while other catches are pending.
TEST_F(Physics2DTest, HooksMayHideOrDestroyEitherSide) {
    const std::vector<std::pair<const char*, std::function<void(Collider2D*)>>> reactions = {
        {"hide the other", [](Collider2D* other) { other->gameObject()->SetActive(false); }},
        {"destroy the other", [](Collider2D* other) { eng::Destroy(other->gameObject()); }},
        {"remove the other's collider",
         [](Collider2D* other) { eng::Destroy(static_cast<eng::Component*>(other)); }},
    };
    for (const auto& [name, reaction] : reactions) {
        SCOPED_TRACE(name);
        // A new engine for each reaction, so boxes left over from one case do not count in the
        // next.
        eng::testing::TestEngine engine;
        BoxCollider2D* trigger = MakeBox("Catcher", {0, 0, 0}, {80, 50}, true);
        auto* log = trigger->gameObject()->AddComponent<TriggerRecorder>();
        log->reaction = reaction;
        std::vector<BoxCollider2D*> pixels;
        for (int i = 0; i < 3; ++i) {
            // Centres at -20, 0 and 20 with a width of 10 keep the pixels apart but all inside the
            // catcher. Their contacts begin in the same step, so the first reaction runs while
            // others are still waiting.
            pixels.push_back(MakeBox("Pixel", {-20.0f + 20.0f * i, 0, 0}, {10, 10}, false));
        }
        eng::LogCapture capture;
        engine.StepFrames(3);
        EXPECT_EQ(log->entered.size(), 3u) << "each pixel caught once";
        EXPECT_EQ(capture.Count(eng::LogLevel::Error), 0);
    }
}

TEST_F(Physics2DTest, ColliderSwitchedOffByTheFirstSideGetsNoEnter) {
    const auto switchOffOther = [](Collider2D* other) { other->SetEnabled(false); };
    catcherLog->reaction = switchOffOther;
    moverLog->reaction = switchOffOther;
    MoveTo(0.0f);
    test.StepFrames(1);
    // Whichever side is told first switches the other collider off, and that one must then be
    // passed over. The sum is tested so that the test does not depend on which side comes first.
    EXPECT_EQ(catcherLog->entered.size() + moverLog->entered.size(), 1u);
}

// Many falling boxes over one catcher: the broad phase finds exactly the contacts a full check finds.
TEST_F(Physics2DTest, ManyFallingBoxesEachEnterOnceWhenOverTheCatcher) {
    // The fixture's own box must not add an enter to the count.
    mover->gameObject()->SetActive(false);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-360.0f, 360.0f);
    std::uniform_real_distribution<float> y(100.0f, 700.0f);
    int expected = 0;
    for (int i = 0; i < 300; ++i) {
        const float px = x(random);
        BoxCollider2D* pixel = MakeBox("Pixel", {px, y(random), 0}, {20, 20}, false);
        pixel->gameObject()->AddComponent<Faller>()->speed = 15.0f;
        // Counted from the drawn positions, not fixed, because the standard library may turn the
        // same seed into different floats. A centre at 49 overlaps the catcher's width, one at 51
        // misses it.
        expected += std::abs(px) < 50.0f ? 1 : 0; // half widths 40 + 10
    }
    // 100 frames of 15 units are 1500, enough to bring even a start at 700 far below -35. A step
    // of 15 cannot jump over the 70-unit stretch in which the boxes overlap.
    test.StepFrames(100); // everything falls past the catcher
    EXPECT_EQ(static_cast<int>(catcherLog->entered.size()), expected);
    // Catching 100 of 720 units of width should give about 42 hits in 300; the bound keeps the
    // comparison from passing on next to none.
    EXPECT_GT(expected, 20);
}

} // namespace
