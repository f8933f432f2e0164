#pragma once

#include "server/ServiceContext.h"

#include <httplib.h>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace server {

/// Answers in the service's forms: JSON bodies, errors as {"error": reason}, bearer tokens checked.
class HttpReply {
public:
    static void Json(httplib::Response& res_, int nStatus_, const nlohmann::json& body_);
    /// A JSON text already made (a stored record) sent as it is.
    static void JsonText(httplib::Response& res_, int nStatus_, const std::string& strJson_);
    static void Error(httplib::Response& res_, int nStatus_, const std::string& strReason_);
    /// The user id of the request's valid bearer token; otherwise answers 401 and gives nothing.
    [[nodiscard]] static std::optional<std::string>
    RequireUser(const httplib::Request& req_, httplib::Response& res_, const ServiceContext& context_);
    /// Percent-encoding for a query value (RFC 3986 unreserved characters stay).
    [[nodiscard]] static std::string EncodeQueryValue(const std::string& strValue_);
};

} // namespace server
