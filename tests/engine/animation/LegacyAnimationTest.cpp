/*
 * Plays named clips on the legacy animation component and checks when it reports playing, what
 * pose it leaves behind and how activation affects it. The fixture registers a one-shot scale clip
 * and a looping rotation clip; tests start one by name, run frames of 1/64 s and read the
 * transform. Only one clip plays at a time.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::AnimationClipBuilder;
using eng::SceneObject;

class LegacyAnimation : public ::testing::Test {
protected:
    eng::testing::TestEngine test{1.0 / 64.0}; // sums of this step are exact
    SceneObject* object = SceneObject::Create("coin");
    eng::Animation* animation = object->AddComponent<eng::Animation>();

    // Adding clips does not choose a default, which is why a Play without a name fails until
    // SetClip is called.
    void SetUp() override {
        animation->AddClip(
            AnimationClipBuilder("pop").Length(0.5f).Scale("", {{0.0f, 0.0f}, {0.5f, 2.0f}}).Build());
        animation->AddClip(AnimationClipBuilder("spin")
                               .Length(0.25f)
                               .Loop()
                               .Rotation("", {{0.0f, 0.0f}, {0.25f, 90.0f}})
                               .Build());
    }
    float ScaleX() const { return object->transform()->localScale().x; }
};

TEST_F(LegacyAnimation, AClipThatDoesNotLoopStopsPlayingAfterItsLength) {
    ASSERT_TRUE(animation->Play("pop"));
    EXPECT_TRUE(animation->IsPlaying("pop"));
    EXPECT_FALSE(animation->IsPlaying("spin"));
    // One frame short of the end: 31/64 s gives a scale of about 1.94, still below the last key.
    test.StepFrames(31);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_LT(ScaleX(), 2.0f);
    test.StepFrames(1); // 32 frames: exactly 0.5 s
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(animation->IsPlaying("pop"));
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f); // the last pose was written before it stopped
}

TEST_F(LegacyAnimation, ALoopingClipPlaysOnAndPlayingAnotherReplacesIt) {
    ASSERT_TRUE(animation->Play("spin"));
    test.StepFrames(84);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    EXPECT_FLOAT_EQ(object->transform()->localRotation(),
                    90.0f * 0.25f); // 84 frames = 1.3125 s: five cycles and a quarter
    ASSERT_TRUE(animation->Play("pop"));
    EXPECT_FALSE(animation->IsPlaying("spin"));
    // 16 frames are 0.25 s, half of the clip, so the scale is halfway from 0 to 2.
    test.StepFrames(16);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    animation->Stop();
    test.StepFrames(4);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f); // stopping keeps the pose
}

TEST_F(LegacyAnimation, PlaysOnlyWhileLiveAndItsDefaultClipWhenActivated) {
    eng::LogCapture log;
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(log.Contains("missing"));
    EXPECT_FALSE(animation->Play()); // no default clip yet

    animation->SetClip(animation->GetClip("spin"));
    object->SetActive(false);
    // A Play refused while inactive is not kept for later: activation starts the default clip, not
    // this one.
    EXPECT_FALSE(animation->Play("pop"));
    EXPECT_FALSE(animation->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    ASSERT_TRUE(animation->Play("pop"));
    object->SetActive(false); // going inactive stops it
    EXPECT_FALSE(animation->IsPlaying());
}

} // namespace
