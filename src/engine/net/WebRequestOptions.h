#pragma once

#include <chrono>

namespace eng {

/// Limits of one web request.
struct WebRequestOptions {
    /// Longest wait for the connection to be made.
    std::chrono::milliseconds connectTimeout{10'000};
    /// Longest time for the whole request, connection and body included.
    std::chrono::milliseconds timeout{60'000};
};

} // namespace eng
