#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

/// The thread a sandbox service answers from, as a real SDK answers from its own: jobs run in the order
/// of their due time, each after its delay.
class SandboxThread {
public:
    SandboxThread();
    ~SandboxThread();
    SandboxThread(const SandboxThread&) = delete;
    SandboxThread& operator=(const SandboxThread&) = delete;

    /// Runs the job on this thread after the delay in seconds; any thread.
    void Post(float nDelaySeconds_, std::function<void()> job_);

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void()> run;
    };
    /// Owned by the thread as well: a job may free the last owner of this object, and the loop still
    /// reads the queue after that job returns.
    struct Queue {
        std::mutex lock;
        std::condition_variable wake;
        std::vector<Job> listJob;
        bool bStopping = false;
    };
    static void Run(const std::shared_ptr<Queue>& queue_);

    std::shared_ptr<Queue> _queue;
    std::thread _thread;
};

} // namespace platform
