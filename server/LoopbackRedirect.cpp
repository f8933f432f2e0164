/*
 * Checks a redirect URI by cutting off the fixed scheme and path and matching the rest against a
 * list of hosts and a port rule.
 */
#include "server/LoopbackRedirect.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace server {

namespace {

bool IsPort(std::string_view strPort_) {
    // At most five digits keeps stoi in range, and refusing a leading zero also refuses port 0.
    if (strPort_.empty() || strPort_.size() > 5 || strPort_[0] == '0' ||
        !std::all_of(strPort_.begin(), strPort_.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return std::stoi(std::string(strPort_)) <= 65535;
}

} // namespace

bool LoopbackRedirect::IsAllowed(const std::string& strUri_) {
    static constexpr std::string_view SCHEME = "http://";
    static constexpr std::string_view PATH = "/callback";
    static constexpr std::array<std::string_view, 3> HOSTS = {"127.0.0.1:", "[::1]:", "localhost:"};
    const std::string_view uri(strUri_);
    if (!uri.starts_with(SCHEME) || !uri.ends_with(PATH) || uri.size() < SCHEME.size() + PATH.size()) {
        return false;
    }
    const std::string_view authority = uri.substr(SCHEME.size(), uri.size() - SCHEME.size() - PATH.size());
    return std::any_of(HOSTS.begin(), HOSTS.end(), [&](std::string_view host_) {
        return authority.starts_with(host_) && IsPort(authority.substr(host_.size()));
    });
}

} // namespace server
