/*
 * Steps an animator through small hand-built clips in quarter-second frames, then checks the state
 * clock it reports, the pose it writes and the clip events it fires. A test builds a controller,
 * hands it to the fixture's animator, runs frames on the test engine and reads the result back
 * from the scene. Play, enabling and activation change the reported state at once, so they are
 * checked between frames, while poses and events need a frame to run. A controller whose events
 * capture a test's locals must be detached before those locals go out of scope.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::AnimationClipBuilder;
using eng::AnimationClipPtr;
using eng::Animator;
using eng::AnimatorController;
using eng::Interpolation;
using eng::SceneObject;

// Frames of a quarter second keep every sample point exact.
constexpr double kAnimatorStep = 0.25;

// A straight ramp of x from 0 to 100 over the clip, so x reads as the percentage of the cycle
// reached: a 1 s clip at normal speed moves 25 per frame.
AnimationClipPtr Slide(float length, bool loop) {
    return AnimationClipBuilder("slide")
        .Length(length)
        .Loop(loop)
        .Track("", eng::AnimatedProperty::PositionX, {{0.0f, 0.0f}, {length, 100.0f}})
        .Build();
}

class AnimatorFixture : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the engine has to stay first: the objects below
    // are created in it.
    eng::testing::TestEngine test{kAnimatorStep};
    SceneObject* root = SceneObject::Create("root");
    Animator* animator = root->AddComponent<Animator>();

    // Null is allowed and detaches the current controller along with the clips and callbacks it
    // holds.
    void Use(std::shared_ptr<AnimatorController> controller) {
        animator->SetController(std::move(controller));
    }
    float Normalized(int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    }
    float X() const { return root->transform()->localPosition().x; }
};

// The reported time is not wrapped or clamped, only the pose is. After 6 frames, 1.5 s of a 1 s
// clip, both kinds report 1.5, but the one-shot holds its last key at 100 while the loop is
// halfway through its second cycle at 50.
TEST_F(AnimatorFixture, NormalizedTimeKeepsGrowingWhileTheLoopingPoseWraps) {
    struct Case {
        bool loop;
        int frames;
        float normalized;
        float x;
    };
    const Case cases[] = {
        {false, 1, 0.25f, 25.0f},  {false, 4, 1.0f, 100.0f}, {false, 6, 1.5f, 100.0f},
        {false, 12, 3.0f, 100.0f}, {true, 1, 0.25f, 25.0f},  {true, 5, 1.25f, 25.0f},
        {true, 6, 1.5f, 50.0f},    {true, 11, 2.75f, 75.0f},
    };
    for (const Case& c : cases) {
        // A new controller starts its default state from 0, so the frame counts of one case do not
        // add to the next.
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("slide", Slide(1.0f, c.loop));
        Use(controller);
        test.StepFrames(c.frames);
        EXPECT_FLOAT_EQ(Normalized(), c.normalized) << (c.loop ? "looping " : "once ") << c.frames;
        EXPECT_FLOAT_EQ(X(), c.x) << (c.loop ? "looping " : "once ") << c.frames;
        const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // A state answers to its bare name and to its name behind the layer's, but not to a mere
        // prefix.
        EXPECT_TRUE(info.IsName("slide"));
        EXPECT_TRUE(info.IsName("Base Layer.slide"));
        EXPECT_FALSE(info.IsName("slid"));
        EXPECT_EQ(info.loop, c.loop);
    }
}

TEST_F(AnimatorFixture, PlayRestartsTheNamedStateOnTheLayerThatHoldsIt) {
    auto controller = std::make_shared<AnimatorController>();
    // The trailing 2.0f is the state's speed, which the length and time checks below depend on.
    controller->AddState("idle", Slide(1.0f, true)).AddState("open", Slide(2.0f, false), 2.0f);
    const int overlay = controller->AddLayer("Overlay");
    controller->AddState("blink", Slide(0.5f, true), 1.0f, overlay);
    Use(controller);
    ASSERT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")); // the first state is the default
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("blink"));

    // Three frames put the overlay's 0.5 s clip at 0.75 / 0.5 = 1.5; the single frame after Play
    // takes it to 2.0, which shows that Play on layer 0 did not reset it.
    test.StepFrames(3);
    animator->Play("open");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("open"));
    EXPECT_FLOAT_EQ(Normalized(0), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 2.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f); // at twice the speed
    test.StepFrames(1);
    EXPECT_FLOAT_EQ(Normalized(0), 0.25f); // 0.25 s at speed 2 of a 2 s clip
    EXPECT_FLOAT_EQ(Normalized(1), 2.0f);  // the other layer ran on untouched

    // Layer -1 searches the layers for the state, and the last argument is the normalized time to
    // start from. Only the layer that holds the state jumps.
    animator->Play("blink", -1, 0.5f); // found on layer 1
    EXPECT_FLOAT_EQ(Normalized(1), 0.5f);
    EXPECT_FLOAT_EQ(Normalized(0), 0.25f);
    // Playing the state that is already current still rewinds it, here from 0.25 to 0.
    animator->Play("open", -1, 0.0f);
    EXPECT_FLOAT_EQ(Normalized(0), 0.0f);

    // A failed Play logs an error and leaves the current state running. Naming a layer turns the
    // search off, so a state that exists on another layer fails just like an unknown one.
    eng::LogCapture log;
    animator->Play("blink", 0); // not on that layer
    animator->Play("missing");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("open"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("missing"));
}

// Both layers write the same x. After two frames the base alone would give 50, so reading -7
// proves that the layer added later is applied last. A track with one key holds its value at any
// time.
TEST_F(AnimatorFixture, LaterLayersWriteOverEarlierOnes) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("base", Slide(1.0f, false));
    const int top = controller->AddLayer("Top");
    controller->AddState("pin",
                         AnimationClipBuilder("pin")
                             .Length(1.0f)
                             .Track("", eng::AnimatedProperty::PositionX, {{0.0f, -7.0f}})
                             .Build(),
                         1.0f, top);
    Use(controller);
    test.StepFrames(2);
    EXPECT_FLOAT_EQ(X(), -7.0f);
}

// Track paths are object names joined by slashes, relative to the animator's object. The glow
// starts inactive and must still be found, or the clip could never switch it on.
TEST_F(AnimatorFixture, PoseSamplesPositionAlphaAndAStepFlagOnDescendants) {
    SceneObject* panel = SceneObject::Create("Panel", root->transform());
    auto* icon = SceneObject::Create("Icon", panel->transform())->AddComponent<eng::Image>();
    SceneObject* glow = SceneObject::Create("Glow", panel->transform());
    glow->SetActive(false);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(
        "show", AnimationClipBuilder("show")
                    .LocalPosition("Panel", {{0.0f, {0.0f, -40.0f, 0.0f}}, {1.0f, {20.0f, 0.0f, 0.0f}}})
                    .Alpha("Panel/Icon", {{0.0f, 0.0f, Interpolation::Smooth}, {1.0f, 1.0f}})
                    .Active("Panel/Glow", {{0.0f, false}, {0.5f, true}})
                    .Build());
    Use(controller);
    struct Sample {
        float x, y, alpha;
        bool glowOn;
    };
    // One row per quarter second. The smooth key eases alpha by 3t² - 2t³: at t = 0.25 that is
    // 0.1875 - 0.03125 = 0.15625. The flag does not blend; it flips in the frame that lands
    // exactly on its key at 0.5 s.
    const Sample samples[] = {
        {5.0f, -30.0f, 0.15625f, false},
        {10.0f, -20.0f, 0.5f, true},
        {15.0f, -10.0f, 0.84375f, true},
        {20.0f, 0.0f, 1.0f, true},
    };
    for (int frame = 0; frame < 4; ++frame) {
        test.StepFrames(1);
        const Sample& s = samples[frame];
        EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, s.x) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, s.y) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(icon->color().a, s.alpha) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(icon->color().r, 1.0f); // untouched channels keep their values
        EXPECT_EQ(glow->activeSelf(), s.glowOn) << "frame " << frame + 1;
    }
}

// The two vectors run in parallel: expectedCounts[i] is how often the event at eventTimes[i]
// should fire.
struct EventCase {
    float length;
    bool loop;
    int frames;
    std::vector<float> eventTimes;
    std::vector<int> expectedCounts;
};

// An event counts once for each time the clock passes it, not once per frame. In the last case one
// 0.25 s frame of a 0.1 s loop passes 0.025, 0.125 and 0.225 s, hence 3. In the first, the clock
// runs on to 2 s, but a clip that does not loop has no second pass.
TEST_F(AnimatorFixture, EventsFireOncePerPass) {
    const EventCase cases[] = {
        {1.0f, false, 8, {0.0f, 0.5f, 1.0f}, {1, 1, 1}}, // 0.5 and 1.0 fall exactly on frame ends
        {1.0f, true, 12, {0.0f, 0.5f}, {4, 3}},          // cycles start at 0, 1, 2 and 3 s
        {0.1f, true, 1, {0.025f}, {3}},                  // one frame passes two and a half cycles
    };
    for (const EventCase& c : cases) {
        std::vector<int> counts(c.eventTimes.size(), 0);
        AnimationClipBuilder builder("events");
        builder.Length(c.length).Loop(c.loop);
        for (std::size_t i = 0; i < c.eventTimes.size(); ++i) {
            // The counters are captured by reference and the index by value, because the loop
            // variable is gone by the time the events fire.
            builder.Event(c.eventTimes[i], [&counts, i](SceneObject& target) {
                EXPECT_EQ(target.name(), "root");
                ++counts[i];
            });
        }
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("events", builder.Build());
        Use(controller);
        test.StepFrames(c.frames);
        EXPECT_EQ(counts, c.expectedCounts) << "length " << c.length << (c.loop ? " looping" : "");
        Use(nullptr); // the callbacks capture this frame's counters
    }
}

// Two events share the time 0.25 s. The first calls Play, which abandons the rest of the pass, so
// the second is not reached. The state is back at 0 after the frame, and the next frame repeats
// the same thing: three frames, three restarts.
TEST_F(AnimatorFixture, AnEventThatRestartsTheStateEndsThatPass) {
    std::vector<std::string> fired;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("loop", AnimationClipBuilder("loop")
                                     .Length(1.0f)
                                     .Event(0.25f,
                                            [&](SceneObject&) {
                                                fired.push_back("restart");
                                                animator->Play("loop", -1, 0.0f);
                                            })
                                     .Event(0.25f, [&](SceneObject&) { fired.push_back("after"); })
                                     .Build());
    Use(controller);
    test.StepFrames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"restart", "restart", "restart"}));
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    // The callbacks hold a reference to the local list, and the engine in the fixture outlives
    // this body.
    Use(nullptr);
}

// Disabling freezes the state clock and takes the animator out of the system. Enabling does not
// resume at 0.5 but starts the default state again from 0.
TEST_F(AnimatorFixture, DisabledAnimatorHoldsAndRestartsItsDefaultWhenEnabled) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("slide", Slide(1.0f, false));
    Use(controller);
    auto& system = test.engine().GetSystem<eng::AnimationSystem>();
    EXPECT_EQ(system.RegisteredCount(), 1u);
    test.StepFrames(2);
    animator->SetEnabled(false);
    EXPECT_EQ(system.RegisteredCount(), 0u);
    // The ramp does not produce -1, so a pose written while disabled would show up here.
    root->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    test.StepFrames(3);
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    EXPECT_FLOAT_EQ(X(), -1.0f); // no pose written either
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    test.StepFrames(1);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    EXPECT_FLOAT_EQ(X(), 25.0f);
}

// A controller set while inactive stays at time 0 until the object wakes, so the two idle frames
// do not count.
TEST_F(AnimatorFixture, InactiveAnimatorWaitsAndKeepsAStatePlayedBeforeItWakes) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", Slide(1.0f, true)).AddState("open", Slide(1.0f, false));
    root->SetActive(false);
    Use(controller);
    test.StepFrames(2);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    root->SetActive(true);
    test.StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);

    root->SetActive(false);
    // Play on an inactive object is remembered: activation keeps this state and its start time
    // instead of resetting to the default. It covers one activation only, as the second off and on
    // shows.
    animator->Play("open", -1, 0.5f);
    root->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("open"));
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    root->SetActive(false);
    root->SetActive(true); // no play this time: back to the default
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

// The rotation track on the root shows that the clip keeps running while the child's track has no
// target: three frames in, it stands at 0.75 of 360, which is 270.
TEST_F(AnimatorFixture, DestroyedTargetIsSkippedAndANewOneOfTheSameNameIsFound) {
    SceneObject* child = SceneObject::Create("Child", root->transform());
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("move",
                         AnimationClipBuilder("move")
                             .Length(1.0f)
                             .Loop()
                             .Track("Child", eng::AnimatedProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 100.0f}})
                             .Track("", eng::AnimatedProperty::RotationZ, {{0.0f, 0.0f}, {1.0f, 360.0f}})
                             .Build());
    Use(controller);
    test.StepFrames(1);
    eng::Destroy(child);
    test.StepFrames(2);
    EXPECT_FLOAT_EQ(root->transform()->localRotation(), 270.0f);
    SceneObject* again = SceneObject::Create("Child", root->transform());
    test.StepFrames(1);
    // A new object sits at 0 anyway, so this value alone does not prove the track found it; the 25
    // one frame later does. At exactly one cycle a loop shows its first key, unlike a one-shot,
    // which holds its last.
    EXPECT_FLOAT_EQ(again->transform()->localPosition().x, 0.0f); // a whole cycle: back at the start
    test.StepFrames(1);
    EXPECT_FLOAT_EQ(again->transform()->localPosition().x, 25.0f);
}

// The second frame reaches 0.5 s and switches the root off, which unregisters the animator in the
// middle of its own update. The two remaining frames no longer advance it, so the time stays at
// 0.5.
TEST_F(AnimatorFixture, AClipThatSwitchesItsOwnObjectOffStopsItsAnimator) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(
        "hide", AnimationClipBuilder("hide").Length(1.0f).Active("", {{0.0f, true}, {0.5f, false}}).Build());
    Use(controller);
    test.StepFrames(4);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    EXPECT_EQ(test.engine().GetSystem<eng::AnimationSystem>().RegisteredCount(), 0u);
}

// The event fires in the first frame of a clip that also has a scale track on the object being
// destroyed, so the update has to get through both.
TEST_F(AnimatorFixture, AnEventThatDestroysItsObjectEndsCleanly) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("vanish", AnimationClipBuilder("vanish")
                                       .Length(0.5f)
                                       .Event(0.25f, [](SceneObject& self) { eng::Destroy(&self); })
                                       .Scale("", {{0.0f, 1.0f}, {0.5f, 2.0f}})
                                       .Build());
    Use(controller);
    // The fixture's raw pointers dangle once the object is gone; the Ref turns false instead and
    // can still be tested.
    const eng::Ref<Animator> ref = animator;
    test.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(test.engine().GetSystem<eng::AnimationSystem>().RegisteredCount(), 0u);
    // Further frames check that the system runs on without the destroyed animator.
    test.StepFrames(2);
}

} // namespace
