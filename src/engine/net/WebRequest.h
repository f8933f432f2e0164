#pragma once

#include "engine/net/RequestWorker.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Asynchronous GET of an address; a routine can `co_await` the operation it returns.
class WebRequest {
public:
    /// Starts fetching `url`: http:// and https:// through libcurl; file:// addresses and plain paths are
    /// read from disk. Any other scheme fails at once (logged). Never null.
    [[nodiscard]] static WebRequestOperationPtr Get(const std::string& url,
                                                    const WebRequestOptions& options = {},
                                                    RequestWorker& worker = RequestWorker::Default());

    /// Starts sending `upload` (its method, "POST" when empty) to an http(s) address; the answer arrives
    /// as a GET's does. A "GET" sends the upload's headers and no body (a bearer token's read). Any other
    /// scheme fails at once (logged). Never null.
    [[nodiscard]] static WebRequestOperationPtr Send(const std::string& url,
                                                     WebRequestOperation::Upload upload,
                                                     const WebRequestOptions& options = {},
                                                     RequestWorker& worker = RequestWorker::Default());

    /// The lowercase scheme of an address ("https"), or empty for a plain path.
    [[nodiscard]] static std::string Scheme(std::string_view url);
    /// The local path of a file:// address (percent-decoded); none when it is malformed or names another
    /// host than this one.
    [[nodiscard]] static std::optional<std::string> FileUrlPath(const std::string& url);
};

} // namespace eng
