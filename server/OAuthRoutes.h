#pragma once

#include "server/ServiceContext.h"

#include <httplib.h>

namespace server {

/// The sandbox identity provider: the authorization-code flow with PKCE S256 for native apps that listen
/// on a loopback address (RFC 8252, RFC 7636), and the profile request "/me".
class OAuthRoutes {
public:
    explicit OAuthRoutes(ServiceContext& context_) : _context(context_) {}

    void Install(httplib::Server& http_);

    static constexpr std::int64_t CODE_LIFETIME_MS = 60 * 1000;
    static constexpr std::int64_t TOKEN_LIFETIME_SECONDS = 3600;
    static constexpr std::size_t MAX_NAME = 64;
    static constexpr std::size_t MAX_EMAIL = 254;

private:
    void ShowPage(const httplib::Request& req_, httplib::Response& res_);
    void Answer(const httplib::Request& req_, httplib::Response& res_);
    void Exchange(const httplib::Request& req_, httplib::Response& res_);
    void Me(const httplib::Request& req_, httplib::Response& res_);

    ServiceContext& _context;
};

} // namespace server
