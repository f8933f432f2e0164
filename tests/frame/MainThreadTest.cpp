/*
 * Checks that work handed over from other threads runs on the main thread, and that wait objects
 * are shared by duration. AddThread only stores a callback; stepping frames is what runs it, so
 * the tests count frames to see what was taken when.
 */
#include "frame/MainThread.h"
#include "engine/testing/TestEngine.h"
#include "frame/YieldInstructionCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class Dispatcher : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    // Initialised after the engine above, so the instance is first asked for on the main thread,
    // before a test starts its workers.
    MainThread* dispatcher = MainThread::Instance();
};

TEST_F(Dispatcher, ItemsRunOnePerFrameInOrderAndEmptyOnesCount) {
    std::vector<int> ran;
    MainThread::AddThread([&ran] { ran.push_back(1); });
    MainThread::AddThread(MainThread::Callback{});
    MainThread::AddThread([&ran] { ran.push_back(3); });
    // Added fourth but run in the first frame: callbacks with parameters do not wait behind the
    // plain ones, so one frame can run one of each kind.
    MainThread::AddThread({{"key", "value"}}, [&ran](const MainThread::Parameter& p) {
        ran.push_back(p.at("key") == "value" ? 10 : -1);
    });
    test.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 10}));
    test.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 10})) << "the empty item took this frame";
    test.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 10, 3}));
}

TEST_F(Dispatcher, ItemsFromManyThreadsAllRunOnceOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kItems = 25;
    // A plain int is enough as long as the callbacks all run on the main thread; the other counter
    // is atomic because it counts the runs that break this rule.
    std::atomic<int> wrongThread{0};
    int ran = 0;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kItems; ++i) {
                MainThread::AddThread([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainId) {
                        ++wrongThread;
                    }
                });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // One item per frame makes 4 × 25 = 100 frames. The five extra frames would expose an item
    // that runs twice.
    test.StepFrames(kThreads * kItems + 5);
    EXPECT_EQ(ran, kThreads * kItems);
    EXPECT_EQ(wrongThread.load(), 0);
}

TEST(WaitCache, SameDurationSharesOneObject) {
    // Compares addresses, not values: equal durations have to return the same object.
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(0.1f), &YieldInstructionCache::WaitForSeconds(0.1f));
    EXPECT_NE(&YieldInstructionCache::WaitForSeconds(0.1f), &YieldInstructionCache::WaitForSeconds(0.2f));
    EXPECT_FLOAT_EQ(YieldInstructionCache::WaitForSeconds(0.2f).seconds, 0.2f);
}

} // namespace
