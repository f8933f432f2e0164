/*
 * Shapes the service's answers: object bodies and errors funnel through Json into JsonText, which
 * sets the status and content type. RequireUser has the context's signer verify the bearer token;
 * when that fails the 401 is already filled in, so a caller that gets nothing back must simply
 * return.
 */
#include "server/HttpReply.h"

#include "server/TokenSigner.h"

#include <nlohmann/json.hpp>

namespace server {

void HttpReply::Json(httplib::Response& res_, int nStatus_, const nlohmann::json& body_) {
    JsonText(res_, nStatus_, body_.dump());
}

void HttpReply::JsonText(httplib::Response& res_, int nStatus_, const std::string& strJson_) {
    res_.status = nStatus_;
    res_.set_content(strJson_, "application/json");
}

void HttpReply::Error(httplib::Response& res_, int nStatus_, const std::string& strReason_) {
    Json(res_, nStatus_, {{"error", strReason_}});
}

std::optional<std::string> HttpReply::RequireUser(const httplib::Request& req_, httplib::Response& res_,
                                                  const ServiceContext& context_) {
    static constexpr std::string_view PREFIX = "Bearer ";
    const std::string strHeader = req_.get_header_value("Authorization");
    std::optional<std::string> strUserId;
    if (std::string_view(strHeader).starts_with(PREFIX)) {
        // The context's clock gives milliseconds and token expiry is kept in seconds, hence the
        // division.
        strUserId = context_.signer.Verify(strHeader.substr(PREFIX.size()), context_.nowMs() / 1000);
    }
    if (!strUserId) {
        res_.set_header("WWW-Authenticate", "Bearer");
        Error(res_, 401,
              strHeader.empty() ? "unauthorized: no bearer token" : "unauthorized: invalid or expired token");
    }
    return strUserId;
}

std::string HttpReply::EncodeQueryValue(const std::string& strValue_) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string strOut;
    for (const char c : strValue_) {
        // In a signed char, bytes from 0x80 up would be negative and index DIGITS out of range; as
        // unsigned, 0xC3 gives indexes 12 and 3, so "%C3".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '.' || u == '_' || u == '~') {
            strOut += c;
        } else {
            strOut += '%';
            strOut += DIGITS[u >> 4];
            strOut += DIGITS[u & 15];
        }
    }
    return strOut;
}

} // namespace server
