#include "platform/SandboxThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The worker waits for the earliest job while other threads post; posting grows the list under it, so
// the wait must not hold on to an element of the list (the sanitizer build catches a read of a moved one).
TEST(SandboxThreadJobs, RunInDueOrderWhilePostsGrowTheListDuringAWait) {
    std::vector<int> order;
    std::atomic<int> done{0};
    {
        platform::SandboxThread thread;
        thread.Post(0.15f, [&] {
            order.push_back(0);
            ++done;
        });
        std::this_thread::sleep_for(20ms); // the worker is waiting for job 0 now
        constexpr int LATER = 200;
        for (int i = 1; i <= LATER; ++i) {
            thread.Post(0.2f, [&order, &done, i] {
                order.push_back(i);
                ++done;
            });
        }
        for (int wait = 0; wait < 400 && done < LATER + 1; ++wait) {
            std::this_thread::sleep_for(5ms);
        }
    }
    ASSERT_EQ(order.size(), 201u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i], static_cast<int>(i)) << "jobs with one delay keep the order they were posted in";
    }
}

} // namespace
