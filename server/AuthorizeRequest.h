#pragma once

#include <map>
#include <string>

namespace server {

/// The parameters of a sign-in request (the page's query, then its form's hidden fields), checked.
class AuthorizeRequest {
public:
    /// Reads and checks the parameters; problem() names the first one that is wrong.
    explicit AuthorizeRequest(const std::multimap<std::string, std::string>& dicParameters_);

    /// Empty when the request may go on; otherwise an OAuth error code with a reason after ": ".
    [[nodiscard]] const std::string& problem() const { return _strProblem; }

    [[nodiscard]] const std::string& redirectUri() const { return _strRedirectUri; }
    [[nodiscard]] const std::string& state() const { return _strState; }
    [[nodiscard]] const std::string& codeChallenge() const { return _strCodeChallenge; }
    /// The parameters carried through the page as hidden fields, in a fixed order.
    [[nodiscard]] std::map<std::string, std::string> CarriedFields() const;

    static constexpr const char* CLIENT_ID = "glintra";
    static constexpr std::size_t MAX_STATE = 512;

    /// A PKCE S256 challenge is the base64url SHA-256 of the verifier: always 43 characters.
    [[nodiscard]] static bool IsChallenge(const std::string& strValue_);
    /// A PKCE verifier: 43 to 128 unreserved characters (RFC 7636 section 4.1).
    [[nodiscard]] static bool IsVerifier(const std::string& strValue_);

private:
    std::string _strProblem;
    std::string _strResponseType;
    std::string _strClientId;
    std::string _strRedirectUri;
    std::string _strState;
    std::string _strCodeChallenge;
    std::string _strCodeChallengeMethod;
};

} // namespace server
