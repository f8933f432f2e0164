/*
 * Runs coroutines on a Behaviour and checks in which frame, and in which order within the frame,
 * they go on. RoutineHost's coroutines and its Update append lines to a shared log, mostly stamped
 * with the frame count; a test starts a routine, steps the engine and compares the log. Starting
 * runs the routine up to its first wait, and later steps are driven by StepFrames. Other tests
 * cover how faults, stopping, disabling and destroying end a routine, using its handle, the
 * captured engine log and the scheduler's running count.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Routine;
using eng::SceneObject;

class RoutineHost : public eng::Behaviour {
public:
    std::vector<std::string> log;

    Routine Waits(float seconds) {
        log.push_back("begin@" + std::to_string(eng::Time::frameCount()));
        co_await eng::WaitForSeconds{seconds};
        log.push_back("end@" + std::to_string(eng::Time::frameCount()));
    }
    // Logs nothing before the first wait, so an empty log after starting is expected. One line is
    // added per frame, count lines in all.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await eng::NextFrame{};
            log.push_back("frame@" + std::to_string(eng::Time::frameCount()));
        }
    }
    Routine Faulty() {
        co_await eng::NextFrame{};
        throw std::runtime_error("routine fault");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Frames(2);
        log.push_back("parent-after-child@" + std::to_string(eng::Time::frameCount()));
    }
    Routine EndOfFrameThenUpdateOrder() {
        co_await eng::WaitForEndOfFrame{};
        log.push_back("end-of-frame@" + std::to_string(eng::Time::frameCount()));
    }
    // Takes a pointer because the test changes the flag after the routine has started. The flag
    // must outlive the wait.
    Routine Until(const bool* flag) {
        co_await eng::WaitUntil{[flag] { return *flag; }};
        log.push_back("condition@" + std::to_string(eng::Time::frameCount()));
    }
    Routine Async(eng::AsyncOperationPtr op) {
        co_await op;
        log.push_back("async@" + std::to_string(eng::Time::frameCount()));
    }
    // The handle exists only once StartRoutine has returned, so the routine gets a pointer to it
    // and waits a frame before reading it.
    Routine StopsItself(eng::RoutineHandle* self) {
        co_await eng::NextFrame{};
        StopRoutine(*self);
        // Stopping does not cut the running step short: the code goes on to its next co_await and
        // is not resumed from there.
        log.push_back("after-stop-call");
        co_await eng::NextFrame{};
        log.push_back("never");
    }
    Routine FaultsAtOnce() {
        throw std::runtime_error("child fault at once");
        // Never reached, but needed: a function is a coroutine only if its body has a co_ keyword.
        // Without this line the throw would leave the plain call instead of ending a routine.
        co_return;
    }
    Routine FaultsLater() {
        co_await eng::NextFrame{};
        throw std::runtime_error("child fault later");
    }
    // Chooses between a child that faults before any wait and one that faults after a frame. The
    // line after the branches must not be logged in either case.
    Routine AwaitsFault(bool later) {
        if (later) {
            co_await FaultsLater();
        } else {
            co_await FaultsAtOnce();
        }
        log.push_back("parent went on");
    }
    Routine AwaitsAwaitingChild() {
        co_await AwaitsFault(true);
        log.push_back("grandparent went on");
    }
    Routine CatchesChildFault() {
        try {
            // A child's exception comes out of the co_await in the parent, so an ordinary try
            // block around it is enough.
            co_await FaultsLater();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    void Update() override { log.push_back("update@" + std::to_string(eng::Time::frameCount())); }
};

class Routines : public ::testing::Test {
protected:
    eng::testing::TestEngine test; // 60 frames per second
    // Declared after test, so the engine is there before the object is created.
    RoutineHost* host = SceneObject::Create("host")->AddComponent<RoutineHost>();

    // rfind with position 0 can match only at the start of the line, so this keeps the lines that
    // begin with prefix, in log order. It filters out the "update@" lines that Update adds in
    // between.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : host->log) {
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
};

TEST_F(Routines, SecondsUnderFixedStepResumeOnExpectedFrame) {
    struct Case {
        float seconds;
        int framesLater;
    };
    // At 60 frames per second a frame is about 0.0167 s, so 0.5 s is 30 frames and 1 s is 60.
    // Waits of 0 s and 0.01 s are shorter than a frame and still take one.
    for (const Case c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{0.5f, 30}, Case{1.0f, 60}}) {
        host->log.clear();
        test.StepFrames(1);
        const auto startFrame = eng::Time::frameCount();
        host->StartRoutine(host->Waits(c.seconds));
        // Two frames more than needed, so a routine that resumes late fails by its frame number
        // and not by a missing line.
        test.StepFrames(c.framesLater + 2);
        EXPECT_EQ(Only("end@"), std::vector<std::string>{"end@" + std::to_string(startFrame + c.framesLater)})
            << "seconds " << c.seconds;
    }
}

TEST_F(Routines, RunsAtOnceUpToFirstWaitThenAfterUpdates) {
    host->StartRoutine(host->Frames(2));
    EXPECT_TRUE(host->log.empty());
    test.StepFrames(2);
    // Within a frame the Update calls come first and waiting routines go on after them.
    EXPECT_EQ(host->log, (std::vector<std::string>{"update@1", "frame@1", "update@2", "frame@2"}));
}

TEST_F(Routines, FaultEndsOnlyThatRoutine) {
    eng::LogCapture log;
    const auto faulty = host->StartRoutine(host->Faulty());
    host->StartRoutine(host->Frames(3));
    test.StepFrames(3);
    EXPECT_TRUE(log.Contains("routine fault"));
    EXPECT_FALSE(faulty.IsRunning());
    EXPECT_EQ(Only("frame@").size(), 3u);
}

TEST_F(Routines, AChildsFaultEndsTheRoutinesAwaitingItAndIsLoggedOnce) {
    const struct {
        const char* name;
        std::function<Routine(RoutineHost&)> start;
        const char* fault;
    } cases[] = {
        {"fault in the child's first step", [](RoutineHost& h) { return h.AwaitsFault(false); },
         "child fault at once"},
        {"fault after a wait", [](RoutineHost& h) { return h.AwaitsFault(true); }, "child fault later"},
        {"fault two levels down", [](RoutineHost& h) { return h.AwaitsAwaitingChild(); },
         "child fault later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->log.clear();
        // Made anew for each case so that errors are counted per case, and before the start
        // because the first case can fault during StartRoutine itself.
        eng::LogCapture log;
        const auto parent = host->StartRoutine(c.start(*host));
        test.StepFrames(3);
        EXPECT_FALSE(parent.IsRunning());
        EXPECT_TRUE(Only("parent went on").empty());
        EXPECT_TRUE(Only("grandparent went on").empty());
        ASSERT_EQ(log.Count(eng::LogLevel::Error), 1) << "logged once, by the routine that ends with it";
        EXPECT_TRUE(log.Contains(c.fault));
        EXPECT_EQ(test.engine().routines().RunningCount(), 0u);
    }
}

TEST_F(Routines, AParentMayCatchItsChildsFault) {
    eng::LogCapture log;
    host->StartRoutine(host->CatchesChildFault());
    test.StepFrames(3);
    EXPECT_EQ(Only("caught"), std::vector<std::string>{"caught child fault later"});
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(Routines, StopWhenObjectIsDisabledOrDestroyed) {
    const auto first = host->StartRoutine(host->Frames(10));
    test.StepFrames(1);
    host->gameObject()->SetActive(false);
    // No frame is stepped before this check: disabling the object ends its routines at once.
    EXPECT_FALSE(first.IsRunning());
    test.StepFrames(2);
    host->gameObject()->SetActive(true);
    test.StepFrames(2);
    EXPECT_EQ(Only("frame@"), std::vector<std::string>{"frame@1"}) << "a stopped routine does not come back";

    const auto second = host->StartRoutine(host->Frames(10));
    // After this the checks use only the handle and the scheduler, no longer host.
    eng::Destroy(host->gameObject());
    test.StepFrames(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(test.engine().routines().RunningCount(), 0u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    host->gameObject()->SetActive(false);
    eng::LogCapture log;
    const auto handle = host->StartRoutine(host->Frames(1));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(log.Contains("not active"));
}

TEST_F(Routines, AwaitingAChildResumesTheFrameItEnds) {
    host->StartRoutine(host->Parent());
    test.StepFrames(3);
    // The child started in frame 0 and ends in frame 2, and its parent goes on in that same frame.
    // An extra frame of delay would show as @3, which is why three frames are stepped.
    EXPECT_EQ(Only("parent"), (std::vector<std::string>{"parent-start", "parent-after-child@2"}));
}

TEST_F(Routines, EndOfFrameComesAfterUpdatesOfTheSameFrame) {
    test.StepFrames(1);
    host->log.clear();
    host->StartRoutine(host->EndOfFrameThenUpdateOrder());
    test.StepFrames(1);
    // The routine starts between frames 1 and 2, so the end of frame it waits for is that of frame
    // 2, after that frame's Update.
    EXPECT_EQ(host->log, (std::vector<std::string>{"update@2", "end-of-frame@2"}));
}

TEST_F(Routines, ConditionAndAsyncOperation) {
    bool flag = false;
    auto op = std::make_shared<eng::AsyncOperation>();
    host->StartRoutine(host->Until(&flag));
    host->StartRoutine(host->Async(op));
    test.StepFrames(2);
    // Both waits are met between frames 2 and 3, so both routines go on in frame 3.
    flag = true;
    op->Finish();
    test.StepFrames(1);
    EXPECT_EQ(Only("condition@"), std::vector<std::string>{"condition@3"});
    EXPECT_EQ(Only("async@"), std::vector<std::string>{"async@3"});
}

TEST_F(Routines, RoutineMayStopItself) {
    eng::RoutineHandle self;
    self = host->StartRoutine(host->StopsItself(&self));
    test.StepFrames(3);
    EXPECT_EQ(Only("after"), std::vector<std::string>{"after-stop-call"});
    EXPECT_TRUE(Only("never").empty());
}

TEST_F(Routines, SharedWaitObjectServesManyRoutines) {
    // Static because a local struct cannot use its function's automatic variables. Being const and
    // shared, it cannot hold the progress of one waiting routine.
    static const eng::WaitForSeconds shared{0.1f};
    struct Waiter : eng::Behaviour {
        int done = 0;
        Routine Run() {
            co_await shared;
            ++done;
        }
    };
    auto* waiter = SceneObject::Create("w")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Run());
    test.StepFrames(3);
    // 0.1 s is 6 frames. The first routine starts at frame 0 and ends at 6, the second starts at
    // frame 3 and ends at 9, so done is 1 after six frames and 2 after nine. A start time kept in
    // the shared object would mix the two up.
    waiter->StartRoutine(waiter->Run());
    test.StepFrames(3);
    EXPECT_EQ(waiter->done, 1);
    test.StepFrames(3);
    EXPECT_EQ(waiter->done, 2);
}

} // namespace
