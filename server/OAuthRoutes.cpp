/*
 * Runs a sign-in from page to token. ShowPage renders the form, Answer turns the submitted form
 * into an account and a short-lived code sent back by redirect, and Exchange trades that code and
 * its verifier for a signed bearer token, which Me then accepts. The steps share no memory: the
 * code's hash, challenge, redirect URI and user id wait in storage between Answer and Exchange,
 * and the token itself carries the user id.
 */
#include "server/OAuthRoutes.h"

#include "server/AuthorizeRequest.h"
#include "server/Crypto.h"
#include "server/HttpReply.h"
#include "server/SignInPage.h"
#include "server/Storage.h"
#include "server/TokenSigner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace server {

namespace {

// Text of nothing but whitespace becomes empty, which CheckAccount then refuses.
std::string Trimmed(const std::string& strText_) {
    const auto nBegin = strText_.find_first_not_of(" \t\r\n");
    if (nBegin == std::string::npos) {
        return {};
    }
    return strText_.substr(nBegin, strText_.find_last_not_of(" \t\r\n") - nBegin + 1);
}

// The cast matters for UTF-8: a byte such as 0xC3 is negative in a signed char and would count as
// below 0x20.
bool HasControl(const std::string& strText_) {
    return std::any_of(strText_.begin(), strText_.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

/// Empty when the name and e-mail can name an account, else what to correct.
std::string CheckAccount(const std::string& strName_, const std::string& strEmail_) {
    if (strName_.empty() || strName_.size() > OAuthRoutes::MAX_NAME || HasControl(strName_)) {
        return "Please enter a name of 1 to 64 characters.";
    }
    const auto nAt = strEmail_.find('@');
    // Exactly one '@' with something on both sides and no space: "a@b" passes, while "@b", "a@"
    // and "a@b@c" do not.
    const bool bEmailShaped = nAt != std::string::npos && nAt > 0 && nAt + 1 < strEmail_.size() &&
                              strEmail_.find('@', nAt + 1) == std::string::npos &&
                              strEmail_.find(' ') == std::string::npos;
    if (!bEmailShaped || strEmail_.size() > OAuthRoutes::MAX_EMAIL || HasControl(strEmail_)) {
        return "Please enter an e-mail address such as player@example.com.";
    }
    return {};
}

// Storage is given this hash and not the code. Answer and Exchange must both derive it here, or a
// code would not be found again.
std::string CodeHash(const std::string& strCode_) {
    return Crypto::Hex(Crypto::Sha256(strCode_));
}

// The Location may carry a fresh code, so the answer must not be cached.
void Redirect(httplib::Response& res_, const std::string& strUri_) {
    res_.status = 302;
    res_.set_header("Location", strUri_);
    res_.set_header("Cache-Control", "no-store");
}

} // namespace

void OAuthRoutes::Install(httplib::Server& http_) {
    http_.Get("/oauth/authorize",
              [this](const httplib::Request& req_, httplib::Response& res_) { ShowPage(req_, res_); });
    http_.Post("/oauth/authorize",
               [this](const httplib::Request& req_, httplib::Response& res_) { Answer(req_, res_); });
    http_.Post("/oauth/token",
               [this](const httplib::Request& req_, httplib::Response& res_) { Exchange(req_, res_); });
    http_.Get("/me", [this](const httplib::Request& req_, httplib::Response& res_) { Me(req_, res_); });
}

void OAuthRoutes::ShowPage(const httplib::Request& req_, httplib::Response& res_) {
    const AuthorizeRequest request(req_.params);
    // A request with a problem is answered directly, because its redirect URI must not be used
    // before the request has passed.
    if (!request.problem().empty()) {
        HttpReply::Error(res_, 400, request.problem());
        return;
    }
    res_.set_content(SignInPage::Render(request, {}), "text/html; charset=utf-8");
}

void OAuthRoutes::Answer(const httplib::Request& req_, httplib::Response& res_) {
    const AuthorizeRequest request(req_.params);
    if (!request.problem().empty()) {
        HttpReply::Error(res_, 400, request.problem());
        return;
    }
    // The state goes back on both the cancel and the success redirect; encoding keeps an '&' or
    // '=' inside it from splitting the query.
    const std::string strStateQuery = "&state=" + HttpReply::EncodeQueryValue(request.state());
    // Tested before the name and e-mail, so an empty form can still be cancelled.
    if (req_.get_param_value("cancel") == "1") {
        Redirect(res_, request.redirectUri() + "?error=access_denied" + strStateQuery);
        return;
    }
    const std::string strName = Trimmed(req_.get_param_value("name"));
    const std::string strEmail = Trimmed(req_.get_param_value("email"));
    if (const std::string strNotice = CheckAccount(strName, strEmail); !strNotice.empty()) {
        res_.status = 400;
        res_.set_content(SignInPage::Render(request, strNotice), "text/html; charset=utf-8");
        return;
    }
    // One clock reading serves both the sign-in and the code's expiry, 60,000 ms later.
    const std::int64_t nNowMs = _context.nowMs();
    const StoredUser user = _context.storage.SignIn(strName, strEmail, nNowMs);
    // The plain code leaves only in the redirect below. It is stored after SignIn because its row
    // needs the user's id.
    const std::string strCode = Crypto::Base64Url(Crypto::RandomBytes(32));
    _context.storage.AddAuthCode({CodeHash(strCode), request.codeChallenge(), request.redirectUri(),
                                  user.strId, nNowMs + CODE_LIFETIME_MS});
    Redirect(res_, request.redirectUri() + "?code=" + strCode + strStateQuery);
}

void OAuthRoutes::Exchange(const httplib::Request& req_, httplib::Response& res_) {
    res_.set_header("Cache-Control", "no-store");
    // These checks come before the code is taken, so a request with the wrong grant type or client
    // leaves the code unspent.
    if (req_.get_param_value("grant_type") != "authorization_code") {
        HttpReply::Error(res_, 400, "unsupported_grant_type");
        return;
    }
    if (req_.get_param_value("client_id") != AuthorizeRequest::CLIENT_ID) {
        HttpReply::Error(res_, 400, "invalid_client");
        return;
    }
    const std::string strVerifier = req_.get_param_value("code_verifier");
    const std::string strCode = req_.get_param_value("code");
    if (strCode.empty()) {
        HttpReply::Error(res_, 400, "invalid_grant");
        return;
    }
    // The code is spent by this attempt whatever follows: a guessed verifier gets one try.
    const std::int64_t nNowMs = _context.nowMs();
    const std::optional<AuthCode> code = _context.storage.TakeAuthCode(CodeHash(strCode), nNowMs);
    // An unknown, used or expired code, a different redirect URI and a wrong verifier all get the
    // same answer, so the caller can't tell which test failed. The verifier is hashed with SHA-256
    // and encoded as Base64url to compare with the challenge stored by Answer.
    if (!code || code->strRedirectUri != req_.get_param_value("redirect_uri") ||
        !AuthorizeRequest::IsVerifier(strVerifier) ||
        !Crypto::ConstantTimeEquals(Crypto::Base64Url(Crypto::Sha256(strVerifier)), code->strChallenge)) {
        HttpReply::Error(res_, 400, "invalid_grant");
        return;
    }
    // Expiry is in whole seconds: at 1,700,000,000,500 ms the token expires at 1,700,003,600.
    const std::int64_t nExpires = nNowMs / 1000 + TOKEN_LIFETIME_SECONDS;
    HttpReply::Json(res_, 200,
                    {{"access_token", _context.signer.Issue(code->strUserId, nExpires)},
                     {"token_type", "Bearer"},
                     {"expires_in", TOKEN_LIFETIME_SECONDS},
                     {"user_id", code->strUserId}});
}

void OAuthRoutes::Me(const httplib::Request& req_, httplib::Response& res_) {
    const std::optional<std::string> strUserId = HttpReply::RequireUser(req_, res_, _context);
    if (!strUserId) {
        return;
    }
    // A token can still verify after its account is gone, so the user is looked up on each
    // request.
    const std::optional<StoredUser> user = _context.storage.FindUser(*strUserId);
    if (!user) {
        HttpReply::Error(res_, 401, "unauthorized: the account no longer exists");
        return;
    }
    const std::string strFields = req_.has_param("fields") ? req_.get_param_value("fields") : "id,name,email";
    nlohmann::json answer = nlohmann::json::object();
    std::stringstream fields(strFields);
    // Unknown names are skipped: "id,foo" answers with the id alone, and an empty "fields" gives
    // an empty object.
    for (std::string strField; std::getline(fields, strField, ',');) {
        if (strField == "id") {
            answer["id"] = user->strId;
        } else if (strField == "name") {
            answer["name"] = user->strName;
        } else if (strField == "email") {
            answer["email"] = user->strEmail;
        }
    }
    HttpReply::Json(res_, 200, answer);
}

} // namespace server
