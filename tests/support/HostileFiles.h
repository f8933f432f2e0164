#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace test_support {

/// Makes a FIFO (named pipe) at `path_`; false when the file system refuses.
inline bool MakeFifo(const std::filesystem::path& path_) {
    return ::mkfifo(path_.c_str(), 0600) == 0;
}

/// Sends a few bytes of nonsense to whoever reads the FIFO at `fifo_` and closes, so that a reader
/// waiting on it returns.
inline void FeedFifo(const std::filesystem::path& fifo_) {
    const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        const char nonsense[64] = {'\x5a'};
        [[maybe_unused]] const ssize_t written = ::write(writer, nonsense, sizeof nonsense);
        ::close(writer);
    }
}

/// Runs `read_` while a FIFO stands at `fifo_`, and answers whether it returned on its own within a few
/// seconds. A reader that opens a FIFO waits for a writer for ever, and one that holds both ends waits
/// for bytes; if `read_` is still waiting, a writer sends a few bytes of nonsense and closes, so that it
/// returns (and the test can fail instead of hanging).
template <typename F> bool ReturnsWithoutAWriter(const std::filesystem::path& fifo_, F&& read_) {
    std::future<void> done = std::async(std::launch::async, std::forward<F>(read_));
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int attempt = 0;
         attempt < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
         ++attempt) {
        FeedFifo(fifo_);
    }
    done.get();
    return false;
}

/// Makes `path_` a file that exists but cannot be read, also for root: a link to this process's memory
/// file, whose first page reads as an I/O error.
inline bool MakeUnreadable(const std::filesystem::path& path_) {
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", path_, error);
    return !error;
}

} // namespace test_support
