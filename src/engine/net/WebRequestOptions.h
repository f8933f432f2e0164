#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace eng {

/// Limits of one web request. A time-out of zero or less means the default, never "wait for ever".
struct WebRequestOptions {
    /// Longest wait for the connection to be made.
    std::chrono::milliseconds connectTimeout{10'000};
    /// Longest time for the whole request, connection and body included.
    std::chrono::milliseconds timeout{60'000};
    /// Largest answer kept, counted after decoding (a compressed answer can grow a thousandfold); a
    /// larger one fails and nothing of it is kept.
    std::uint64_t maxResponseBytes = std::uint64_t{64} << 20;
    /// An answer that arrives slower than this many bytes a second for `lowSpeedTime` fails (a stalled
    /// server that keeps the connection open).
    long lowSpeedBytesPerSecond = 512;
    std::chrono::seconds lowSpeedTime{10};
    /// When set, the request fails at this moment whatever its time-outs say (a bound on a whole update
    /// of many requests).
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

} // namespace eng
