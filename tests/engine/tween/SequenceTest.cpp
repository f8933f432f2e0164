/*
 * Checks how a tween sequence lays its parts out on a timeline, and what remains when it is
 * killed, loses a target or is given a part it cannot take. The fixture holds a test engine, two
 * scene objects and a log; callbacks made by Mark write a label and a frame number into that log,
 * so one comparison checks both order and timing. Three tests share the same timeline and differ
 * in when and how it ends. Time is advanced with StepFrames, so 0.5 s is 30 frames.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::DOTween;
using eng::Ease;
using eng::SceneObject;
using eng::Sequence;
using eng::Tween;
using eng::Vector3;

class Sequences : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the initialisers below create objects, and is
    // destroyed after the other members.
    eng::testing::TestEngine test; // 60 frames per second
    SceneObject* box = SceneObject::Create("box");
    eng::Transform* mover = box->transform();
    eng::Image* image = box->AddComponent<eng::Image>();
    eng::Transform* other = SceneObject::Create("other")->transform();
    std::vector<std::string> log;

    std::function<void()> Mark(const std::string& what) {
        // The frame number is read when the callback runs, not when it is made. The label is
        // captured by copy because the caller's string may be a temporary.
        return [this, what] { log.push_back(what + "@" + std::to_string(eng::Time::frameCount())); };
    }

    // A: 0–0.5 s, B joins A: 0–0.25 s, wait 0.25 s, callback at 0.75 s, C inserted at 0.1–0.3 s,
    // D appended: 0.75–1.25 s.
    Sequence MakeTimeline() {
        // In frames: B ends at 15, C at 18, A at 30, the callback runs at 45 and D ends at 75.
        // Insert leaves the append point alone, so D follows the callback, not C.
        return DOTween::Sequence()
            .Append(eng::DOLocalMoveX(mover, 100, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("A")))
            .Join(eng::DOFade(image, 0.0f, 0.25f).OnComplete(Mark("B")))
            .AppendInterval(0.25f)
            .AppendCallback(Mark("callback"))
            .Insert(0.1f, eng::DOScale(other, 2.0f, 0.2f).OnComplete(Mark("C")))
            .Append(eng::DOLocalMove(mover, {100, 50, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("D")))
            .OnComplete(Mark("sequence"));
    }
};

TEST_F(Sequences, RunsAppendJoinInsertIntervalAndCallbackInTimelineOrder) {
    const Sequence sequence = MakeTimeline();
    test.StepFrames(5); // C waits for 0.1 s
    EXPECT_EQ(other->localScale().x, 1.0f);
    test.StepFrames(2);
    EXPECT_GT(other->localScale().x, 1.0f);
    // 60 frames in all. D is halfway, so y is 25 of 50, while x goes from 100 to 100 and stands
    // still.
    test.StepFrames(53); // 1.0 s: half of D, which began where A ended (read when D began)
    EXPECT_NEAR(mover->localPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(mover->localPosition().y, 25.0f, 1e-3f);
    EXPECT_TRUE(sequence.IsPlaying());
    test.StepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"B@15", "C@18", "A@30", "callback@45", "D@75", "sequence@75"}));
    EXPECT_EQ(mover->localPosition(), (Vector3{100, 50, 0}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(eng::TweenSystem::Current().ActiveTweenCount(), 0u);
}

// The delay takes 30 frames, so the callback at the very start of the timeline runs at frame 30
// and the 0.5 s scale ends at 60.
TEST_F(Sequences, DelayShiftsTheWholeTimeline) {
    DOTween::Sequence()
        .AppendCallback(Mark("start"))
        .Append(eng::DOScale(other, 2.0f, 0.5f))
        .SetDelay(0.5f)
        .OnComplete(Mark("end"));
    test.StepFrames(70);
    EXPECT_EQ(log, (std::vector<std::string>{"start@30", "end@60"}));
}

TEST_F(Sequences, KillWithoutCompleteStopsEverythingQuietly) {
    const Sequence sequence = MakeTimeline();
    // B and C have finished and A is two thirds done. The 90 frames after the kill run past frame
    // 75, the normal end, so a part that survived would show in the log or the position.
    test.StepFrames(20);
    sequence.Kill();
    const Vector3 position = mover->localPosition();
    test.StepFrames(90);
    EXPECT_EQ(log, (std::vector<std::string>{"B@15", "C@18"}));
    EXPECT_EQ(mover->localPosition(), position);
    EXPECT_EQ(eng::TweenSystem::Current().ActiveTweenCount(), 0u);
}

TEST_F(Sequences, KillWithCompleteRunsTheRestInOrderAtOnce) {
    const Sequence sequence = MakeTimeline();
    test.StepFrames(20);
    // The rest finishes inside this call, so the remaining entries share frame 20 and no step is
    // needed before the checks.
    sequence.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"B@15", "C@18", "A@20", "callback@20", "D@20", "sequence@20"}));
    EXPECT_EQ(mover->localPosition(), (Vector3{100, 50, 0}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, CallbackKillingItsOwnSequenceStopsTheRest) {
    // Declared before the chain because the callback captures it by reference, and the handle is
    // assigned only once the chain is built.
    Sequence sequence;
    for (const bool complete : {false, true}) {
        log.clear();
        sequence = DOTween::Sequence()
                       .AppendCallback(Mark("first"))
                       .AppendInterval(0.1f)
                       .AppendCallback([&, complete] {
                           log.push_back("kill");
                           sequence.Kill(complete);
                       })
                       .Append(eng::DOLocalMoveX(other, 30, 0.2f).OnComplete(Mark("move")))
                       .AppendCallback(Mark("last"))
                       .OnComplete(Mark("sequence"));
        test.StepFrames(30);
        // Both passes share one engine whose frame count keeps rising, so the expected frames
        // count back from now: of 30 steps the first is now - 29, and the 0.1 s interval (6
        // frames) puts the kill at now - 24.
        const std::vector<std::string> expected =
            complete
                ? std::vector<std::string>{"first@" + std::to_string(eng::Time::frameCount() - 29), "kill",
                                           "move@" + std::to_string(eng::Time::frameCount() - 24),
                                           "last@" + std::to_string(eng::Time::frameCount() - 24),
                                           "sequence@" + std::to_string(eng::Time::frameCount() - 24)}
                : std::vector<std::string>{"first@" + std::to_string(eng::Time::frameCount() - 29), "kill"};
        EXPECT_EQ(log, expected) << complete;
        EXPECT_EQ(other->localPosition().x, complete ? 30.0f : 0.0f);
        EXPECT_EQ(eng::TweenSystem::Current().ActiveSequenceCount(), 0u);
    }
}

TEST_F(Sequences, LostTargetEndsTheWholeSequenceQuietly) {
    eng::LogCapture logs;
    const Sequence sequence = DOTween::Sequence()
                                  .Append(eng::DOScale(other, 2.0f, 0.5f).OnComplete(Mark("other")))
                                  .Join(eng::DOLocalMoveX(mover, 50, 1.0f))
                                  .AppendCallback(Mark("callback"))
                                  .OnComplete(Mark("sequence"));
    test.StepFrames(10);
    // Only mover belongs to box. Losing it must also stop the scale of other, which still exists.
    eng::Destroy(box);
    test.StepFrames(90);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_LT(other->localScale().x, 2.0f);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(Sequences, RefusesWhatItCannotPlayAndCarriesOn) {
    eng::LogCapture logs;
    const Tween running = eng::DOScale(other, 2.0f, 0.5f);
    Sequence sequence =
        DOTween::Sequence().Append(eng::DOLocalMoveX(mover, 10, 0.5f)).OnComplete(Mark("sequence"));
    test.StepFrames(1);
    const Tween endless = eng::DOFade(image, 0.0f, 0.5f).SetLoops(-1);
    const Tween nested = eng::DOLocalMoveY(mover, 10, 0.1f);
    sequence.Append(nested);             // the sequence has begun
    DOTween::Sequence().Append(running); // the tween has begun
    DOTween::Sequence().Append(endless); // loops forever
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 3) << ::testing::PrintToString(logs.Lines());

    Tween inside = eng::DOLocalMoveX(other, 10, 0.5f);
    DOTween::Sequence().Append(inside);
    inside.Kill(); // controlled by its sequence
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 4);
    EXPECT_TRUE(inside.IsActive());
    // The sequence ends at frame 30. The tween inside was made after frame 1, so it needs all 30
    // of these steps to reach 10.
    test.StepFrames(30);
    EXPECT_EQ(log, std::vector<std::string>{"sequence@30"});
    EXPECT_EQ(other->localPosition().x, 10.0f);
    EXPECT_FALSE(nested.IsActive()); // it ran on its own
}

} // namespace
