/*
 * Tests eng::AnimationClip and its builder with numbers small enough to work out by hand. The
 * tests cover the value of a track at a time, the mapping of play time to pose time, the splitting
 * of keys into tracks, and the events that a playhead step passes. Times are passed in directly,
 * so no running clock is involved.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::AnimatedProperty;
using eng::AnimationClip;
using eng::AnimationClipBuilder;
using eng::AnimationTrack;
using eng::Interpolation;

TEST(AnimationClip, EvaluatesKeysAtSamplePoints) {
    const AnimationTrack linear{
        "", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 100.0f}, {2.0f, 50.0f}}};
    const AnimationTrack smooth{
        "", AnimatedProperty::ColorA, {{0.0f, 0.0f, Interpolation::Smooth}, {1.0f, 1.0f}}};
    const AnimationTrack constant{
        "", AnimatedProperty::ScaleX, {{0.0f, 1.0f, Interpolation::Constant}, {1.0f, 2.0f}}};
    // A jump: two keys at the same time; from that time on the later key holds.
    const AnimationTrack jump{"", AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 10.0f}}};
    // Flags never blend, whatever the key says.
    const AnimationTrack flag{
        "", AnimatedProperty::Active, {{0.0f, 0.0f, Interpolation::Linear}, {1.0f, 1.0f}}};
    struct Case {
        const AnimationTrack* track;
        float time;
        float expected;
    };
    // Outside the keys the nearest key holds: -1 gives the first value and 9 the last. Linear at
    // 1.5 is halfway from 100 to 50, so 75. Smooth follows 3t^2 - 2t^3, which at 0.25 is 0.1875 -
    // 0.03125 = 0.15625. Constant and flag tracks keep the old value at 0.99 and switch exactly at
    // the next key.
    const Case cases[] = {
        {&linear, -1.0f, 0.0f},  {&linear, 0.25f, 25.0f},    {&linear, 1.0f, 100.0f},
        {&linear, 1.5f, 75.0f},  {&linear, 9.0f, 50.0f},     {&smooth, 0.25f, 0.15625f},
        {&smooth, 0.5f, 0.5f},   {&smooth, 0.75f, 0.84375f}, {&constant, 0.99f, 1.0f},
        {&constant, 1.0f, 2.0f}, {&jump, 0.49f, 0.0f},       {&jump, 0.5f, 10.0f},
        {&flag, 0.99f, 0.0f},    {&flag, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AnimationClip::Evaluate(*c.track, c.time), c.expected, 1e-5f)
            << "property " << static_cast<int>(c.track->property) << " at " << c.time;
    }
}

TEST(AnimationClip, PoseTimeWrapsWhenLoopingAndHoldsTheEndOtherwise) {
    const auto once = AnimationClipBuilder("once").Length(2.0f).Build();
    const auto looping = AnimationClipBuilder("loop").Length(2.0f).Loop().Build();
    EXPECT_FLOAT_EQ(once->PoseTime(0.5), 0.5f);
    EXPECT_FLOAT_EQ(once->PoseTime(5.0), 2.0f);
    // Looping keeps the remainder: 5.0 over a length of 2.0 leaves 1.0. An exact multiple such as
    // 4.0 lands on the start, not on the end.
    EXPECT_FLOAT_EQ(looping->PoseTime(5.0), 1.0f);
    EXPECT_FLOAT_EQ(looping->PoseTime(4.0), 0.0f);
}

TEST(AnimationClip, BuilderSplitsChannelsSortsKeysAndFindsTheLength) {
    const auto clip =
        AnimationClipBuilder("built")
            .LocalPosition("Panel", {{0.4f, {1.0f, 2.0f, 3.0f}}, {0.0f, {0.0f, 0.0f, 0.0f}}})
            .Color("Panel/Icon", {{0.0f, eng::Color(1, 0, 0, 1)}, {0.2f, eng::Color(0, 1, 0, 0)}})
            .Active("Glow", {{0.1f, true}})
            .Event(0.7f, [] {})
            .Build();
    EXPECT_FLOAT_EQ(clip->length(), 0.7f); // the latest key or event
    EXPECT_FALSE(clip->isLooping());
    // Position gives three tracks, colour four and the flag one, in the order of the builder
    // calls, so they take indices 0 to 2, 3 to 6, and 7. The indices used below depend on that.
    ASSERT_EQ(clip->tracks().size(), 3u + 4u + 1u);
    const AnimationTrack& y = clip->tracks()[1];
    EXPECT_EQ(y.path, "Panel");
    EXPECT_EQ(y.property, AnimatedProperty::PositionY);
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(y, 0.2f), 1.0f); // keys were sorted: 0 at 0, 2 at 0.4
    EXPECT_EQ(clip->tracks()[6].property, AnimatedProperty::ColorA);
    // Alpha falls from 1 to 0 within 0.2 s, so it is 0.5 halfway.
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(clip->tracks()[6], 0.1f), 0.5f);
    // A single key goes on holding after its time.
    EXPECT_FLOAT_EQ(AnimationClip::Evaluate(clip->tracks()[7], 0.2f), 1.0f);
}

TEST(AnimationClip, EventsArePassedOncePerPass) {
    const auto once = AnimationClipBuilder("once")
                          .Length(1.0f)
                          .Event(0.0f, [] {})
                          .Event(0.5f, [] {})
                          .Event(1.0f, [] {})
                          .Event(3.0f, [] {}) // clamped to the end
                          .Build();
    const auto looping =
        AnimationClipBuilder("loop").Length(1.0f).Loop().Event(0.0f, [] {}).Event(0.5f, [] {}).Build();
    struct Case {
        const AnimationClip* clip;
        eng::PlayheadStep step;
        std::vector<float> expected; // event times in firing order
    };
    // A step covers the times after its start up to and including its end, so adjoining steps do
    // not fire an event twice: 0.5 fires from 0.25 to 0.5 but not from 0.5 to 0.75. The flag adds
    // the start itself. In a loop the event at 0 fires at each wrap: 0.25 to 2.75 passes 0.5, 1.0,
    // 1.5, 2.0 and 2.5, reported as clip times 0.5, 0, 0.5, 0 and 0.5.
    const Case cases[] = {
        {once.get(), {0.0, 0.25, true}, {0.0f}},
        {once.get(), {0.0, 0.25, false}, {}},
        {once.get(), {0.25, 0.5, false}, {0.5f}},
        {once.get(), {0.5, 0.75, false}, {}},
        {once.get(), {0.75, 2.0, false}, {1.0f, 1.0f}},
        {once.get(), {2.0, 9.0, false}, {}},
        {looping.get(), {0.75, 1.0, false}, {0.0f}},
        {looping.get(), {1.0, 1.25, false}, {}},
        {looping.get(), {0.25, 2.75, false}, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        std::vector<float> fired;
        c.clip->ForEachEventPassed(c.step, [&fired](const eng::AnimationEvent& event) {
            fired.push_back(event.time);
            // Returning true lets the walk go on, which the cases with several events need.
            return true;
        });
        EXPECT_EQ(fired, c.expected) << c.clip->name() << " from " << c.step.from << " to " << c.step.to;
    }
}

} // namespace
