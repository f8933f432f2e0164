#pragma once

#include "engine/core/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A request for the bytes of an address (http, https, file or a plain path), finished on the request
/// worker. The result fields are written by the worker before it finishes the operation: read them
/// only once IsDone() is true.
class WebRequestOperation : public AsyncOperation {
public:
    /// An operation for `url`, not yet started.
    explicit WebRequestOperation(std::string url) : _url(std::move(url)) {}

    /// The address that was asked for.
    [[nodiscard]] const std::string& Url() const { return _url; }
    /// True once finished without an error.
    [[nodiscard]] bool Succeeded() const { return IsDone() && error.empty(); }
    /// The body as text (bytes unchanged).
    [[nodiscard]] std::string Text() const { return {bytes.begin(), bytes.end()}; }

    /// Finishes with an error; the message is logged as a warning with the address (escaped).
    void Fail(std::string message);
    /// Finishes with an error without logging (a request dropped at shutdown).
    void Abandon(std::string message);

    /// What an upload sends (set before the request starts); an empty method is a GET.
    struct Upload {
        std::string method;
        std::string body;
        std::string contentType;
        /// Extra request headers, each "Name: value".
        std::vector<std::string> headers;
    };
    Upload upload;

    /// Body received (kept also for HTTP error statuses).
    std::vector<std::uint8_t> bytes;
    /// Final HTTP status after redirects; 0 when no answer came or for files.
    long responseCode = 0;
    /// Why the request failed; empty on success.
    std::string error;

private:
    std::string _url;
};

using WebRequestOperationPtr = std::shared_ptr<WebRequestOperation>;

} // namespace eng
