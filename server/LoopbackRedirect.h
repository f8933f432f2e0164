#pragma once

#include <string>

namespace server {

/// Native apps receive their sign-in answer on a loopback address they listen on (RFC 8252 section 7.3):
/// "http://127.0.0.1:PORT/callback", "http://[::1]:PORT/callback" or "http://localhost:PORT/callback", any
/// port, nothing after the path. Any other address could carry a code to someone else, so it is refused.
class LoopbackRedirect {
public:
    [[nodiscard]] static bool IsAllowed(const std::string& strUri_);
};

} // namespace server
