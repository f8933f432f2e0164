#pragma once

#include <atomic>
#include <memory>

namespace eng {

/// Progress of work that finishes later (a scene load, a web request, a bundle load). Shared between the
/// worker and whoever waits; a routine can `co_await` it. Done and progress may be set from any thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    [[nodiscard]] bool IsDone() const { return _done.load(std::memory_order_acquire); }
    /// From 0 to 1.
    [[nodiscard]] float Progress() const { return _progress.load(std::memory_order_relaxed); }

    void SetProgress(float progress) { _progress.store(progress, std::memory_order_relaxed); }
    /// Marks the operation finished; whatever results it carries must be written before this.
    void Finish() {
        _progress.store(1.0f, std::memory_order_relaxed);
        _done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> _done{false};
    std::atomic<float> _progress{0.0f};
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace eng
