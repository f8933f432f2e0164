#include "platform/SandboxThread.h"

#include <algorithm>

namespace platform {

SandboxThread::SandboxThread() : _thread([this] { Run(); }) {}

SandboxThread::~SandboxThread() {
    {
        std::lock_guard guard(_lock);
        _bStopping = true;
    }
    _wake.notify_all();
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
        std::lock_guard guard(_lock);
        // Stable by due time, so jobs posted with the same delay keep their order.
        const Job job{Clock::now() + delay, std::move(job_)};
        auto at =
            std::upper_bound(_listJob.begin(), _listJob.end(), job.due,
                             [](Clock::time_point due_, const Job& other_) { return due_ < other_.due; });
        _listJob.insert(at, job);
    }
    _wake.notify_all();
}

void SandboxThread::Run() {
    std::unique_lock guard(_lock);
    while (!_bStopping) {
        if (_listJob.empty()) {
            _wake.wait(guard);
            continue;
        }
        // A copy: a Post while this waits may move the list's elements.
        if (const Clock::time_point due = _listJob.front().due; Clock::now() < due) {
            _wake.wait_until(guard, due);
            continue;
        }
        std::function<void()> job = std::move(_listJob.front().run);
        _listJob.erase(_listJob.begin());
        guard.unlock();
        job();
        guard.lock();
    }
}

} // namespace platform
