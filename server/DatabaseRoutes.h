#pragma once

#include "server/ServiceContext.h"

#include <httplib.h>

#include <chrono>
#include <optional>

namespace server {

/// The realtime database: each player's record at "users/{id}", read, written and watched only by its
/// owner's token.
class DatabaseRoutes {
public:
    DatabaseRoutes(ServiceContext& context_, std::chrono::milliseconds heartbeat_)
        : _context(context_), _heartbeat(heartbeat_) {}

    void Install(httplib::Server& http_);

    /// The streaming form of a value: "event: put" with the path and the record (or null).
    [[nodiscard]] static std::string StreamMessage(const std::optional<std::string>& strRecord_);

    static constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;

private:
    /// The owner's id when the request's token names the user in the path; otherwise answers 401 or 403.
    std::optional<std::string> RequireOwner(const httplib::Request& req_, httplib::Response& res_);
    void Read(const httplib::Request& req_, httplib::Response& res_);
    void Write(const httplib::Request& req_, httplib::Response& res_);
    void Watch(const httplib::Request& req_, httplib::Response& res_);

    ServiceContext& _context;
    std::chrono::milliseconds _heartbeat;
};

} // namespace server
