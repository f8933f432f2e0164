/*
 * Takes the parameters of a sign-in request, checks them once in the constructor and keeps them
 * beside the first problem found. The values are stored even when a check fails, so a caller reads
 * problem() before it uses the others. CarriedFields() hands the same six values back, so a
 * request built from them meets the same checks again.
 */
#include "server/AuthorizeRequest.h"

#include "server/LoopbackRedirect.h"

#include <algorithm>

namespace server {

namespace {

// An absent parameter and an empty one look the same from here on: an absent state passes the
// checks, an absent client_id does not.
std::string First(const std::multimap<std::string, std::string>& dicParameters_,
                  const std::string& strName_) {
    const auto it = dicParameters_.find(strName_);
    return it == dicParameters_.end() ? std::string() : it->second;
}

// The ASCII ranges are spelled out, so the answer does not depend on the locale.
bool IsUnreserved(char c_) {
    return (c_ >= 'A' && c_ <= 'Z') || (c_ >= 'a' && c_ <= 'z') || (c_ >= '0' && c_ <= '9') || c_ == '-' ||
           c_ == '.' || c_ == '_' || c_ == '~';
}

} // namespace

AuthorizeRequest::AuthorizeRequest(const std::multimap<std::string, std::string>& dicParameters_)
    : _strResponseType(First(dicParameters_, "response_type")),
      _strClientId(First(dicParameters_, "client_id")),
      _strRedirectUri(First(dicParameters_, "redirect_uri")), _strState(First(dicParameters_, "state")),
      _strCodeChallenge(First(dicParameters_, "code_challenge")),
      _strCodeChallengeMethod(First(dicParameters_, "code_challenge_method")) {
    // Tested first, so that every later problem is reported with a redirect address that has
    // already passed IsAllowed.
    if (!LoopbackRedirect::IsAllowed(_strRedirectUri)) {
        _strProblem =
            "invalid_request: redirect_uri must be http://127.0.0.1:PORT/callback (or [::1], localhost)";
    } else if (_strClientId != CLIENT_ID) {
        _strProblem = "unauthorized_client: unknown client_id";
    } else if (_strResponseType != "code") {
        _strProblem = "unsupported_response_type: response_type must be code";
    } else if (_strCodeChallengeMethod != "S256") {
        _strProblem = "invalid_request: code_challenge_method must be S256";
    } else if (!IsChallenge(_strCodeChallenge)) {
        _strProblem = "invalid_request: code_challenge must be 43 base64url characters";
    } else if (_strState.size() > MAX_STATE) {
        _strProblem = "invalid_request: state is too long";
    }
}

std::map<std::string, std::string> AuthorizeRequest::CarriedFields() const {
    // The map sorts by key, so client_id comes first and state last, whatever the order written
    // here.
    return {{"response_type", _strResponseType},   {"client_id", _strClientId},
            {"redirect_uri", _strRedirectUri},     {"state", _strState},
            {"code_challenge", _strCodeChallenge}, {"code_challenge_method", _strCodeChallengeMethod}};
}

bool AuthorizeRequest::IsChallenge(const std::string& strValue_) {
    // A 32-byte digest gives ten groups of three bytes (40 characters) and two bytes over (3
    // more): 43 without padding.
    return strValue_.size() == 43 && std::all_of(strValue_.begin(), strValue_.end(), [](char c) {
               return IsUnreserved(c) && c != '.' && c != '~';
           });
}

bool AuthorizeRequest::IsVerifier(const std::string& strValue_) {
    return strValue_.size() >= 43 && strValue_.size() <= 128 &&
           std::all_of(strValue_.begin(), strValue_.end(), IsUnreserved);
}

} // namespace server
