#pragma once

#include "engine/net/RequestWorker.h"
#include "engine/net/WebRequestOperation.h"

#include <cstddef>
#include <filesystem>

namespace eng {

/// Asynchronous reads of local files (the application package's content, working copies), answered in
/// the same operation type as web requests so callers treat both alike.
class PackageFileRequest {
public:
    /// Largest file read (package bundles are far smaller).
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 30;

    /// Starts reading the file at `path`; the operation's address is the path.
    [[nodiscard]] static WebRequestOperationPtr Read(const std::filesystem::path& path,
                                                     RequestWorker& worker = RequestWorker::Default());
    /// Queues the read of `path` into `operation`.
    static void Start(WebRequestOperationPtr operation, std::filesystem::path path, RequestWorker& worker);
    /// Reads `path` into `operation` and finishes it; a missing or unreadable file fails it, and so does
    /// anything that is not a regular file (a FIFO would block the worker) or is larger than kMaxBytes.
    static void ReadNow(const std::filesystem::path& path, WebRequestOperation& operation);
};

} // namespace eng
