#include "platform/SandboxThread.h"

#include <algorithm>

namespace platform {

SandboxThread::SandboxThread()
    : _queue(std::make_shared<Queue>()), _thread([queue = _queue] { Run(queue); }) {}

SandboxThread::~SandboxThread() {
    {
        std::lock_guard guard(_queue->lock);
        _queue->bStopping = true;
    }
    _queue->wake.notify_all();
    // The last ad may be released by one of this thread's own jobs; a thread cannot join itself.
    if (_thread.get_id() == std::this_thread::get_id()) {
        _thread.detach();
    } else {
        _thread.join();
    }
}

void SandboxThread::Post(float nDelaySeconds_, std::function<void()> job_) {
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(std::max(0.0f, nDelaySeconds_)));
    {
        std::lock_guard guard(_queue->lock);
        // Stable by due time, so jobs posted with the same delay keep their order.
        const Job job{Clock::now() + delay, std::move(job_)};
        auto at =
            std::upper_bound(_queue->listJob.begin(), _queue->listJob.end(), job.due,
                             [](Clock::time_point due_, const Job& other_) { return due_ < other_.due; });
        _queue->listJob.insert(at, job);
    }
    _queue->wake.notify_all();
}

void SandboxThread::Run(const std::shared_ptr<Queue>& queue_) {
    Queue& queue = *queue_;
    std::unique_lock guard(queue.lock);
    while (!queue.bStopping) {
        if (queue.listJob.empty()) {
            queue.wake.wait(guard);
            continue;
        }
        // A copy: the wait lets other threads post, and a post may move the list's elements.
        const Clock::time_point due = queue.listJob.front().due;
        if (Clock::now() < due) {
            queue.wake.wait_until(guard, due);
            continue;
        }
        std::function<void()> job = std::move(queue.listJob.front().run);
        queue.listJob.erase(queue.listJob.begin());
        guard.unlock();
        job();
        // What the job held goes here, outside the lock: it may be the last owner of the thread's owner.
        job = nullptr;
        guard.lock();
    }
}

} // namespace platform
