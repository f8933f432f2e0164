/*
 * Signs the player in with the OAuth authorization code flow and PKCE, through the browser and a
 * redirect to this machine, then uses the token for graph requests. Configure comes first, then
 * Init, which restores a kept token; a successful sign-in replaces it in memory and on disk. The
 * two coroutines report through a shared result object, which the caller reads once they end. The
 * token, user id and expiry time are the state they share.
 */
#include "platform/SocialLogin.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LogText.h"
#include "engine/storage/LocalFile.h"
#include "platform/LoopbackRedirect.h"
#include "platform/Pkce.h"
#include "platform/ShellProvider.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <optional>

namespace platform {

namespace {

constexpr const char* SOCIAL_LOGIN_LOG = "platform.SocialLogin";
constexpr std::size_t STATE_BYTES = 16;
constexpr std::size_t MAX_TOKEN_FILE_BYTES = 64 * 1024;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The members of a JSON object that are texts or numbers, as texts.
std::map<std::string, std::string> TextMembers(const nlohmann::json& json_) {
    std::map<std::string, std::string> members;
    // Booleans, nulls, arrays and objects are left out. A number keeps its JSON spelling, so 42
    // becomes "42".
    for (const auto& [key, value] : json_.items()) {
        if (value.is_string()) {
            members[key] = value.get<std::string>();
        } else if (value.is_number()) {
            members[key] = value.dump();
        }
    }
    return members;
}

// The meaning of nExpiry depends on the key it was read from: a lifetime in seconds for
// "expires_in", a time since the epoch for "expires_at".
struct HeldToken {
    std::string strToken;
    std::string strUserId;
    std::int64_t nExpiry = 0;
};

// The token, its user id and the number under `strExpiryKey_`, when the object has all three.
std::optional<HeldToken> TokenOf(const nlohmann::json& json_, const char* strExpiryKey_) {
    const auto text = [&json_](const char* key) { return json_.contains(key) && json_[key].is_string(); };
    // The order of the tests matters: reading a missing key of a const JSON object is undefined,
    // so each key is checked for presence before its type. A discarded parse is no object and ends
    // here too.
    if (!json_.is_object() || !text("access_token") || !text("user_id") || !json_.contains(strExpiryKey_) ||
        !json_[strExpiryKey_].is_number_integer()) {
        return std::nullopt;
    }
    return HeldToken{json_["access_token"].get<std::string>(), json_["user_id"].get<std::string>(),
                     json_[strExpiryKey_].get<std::int64_t>()};
}

std::string ErrorOf(const eng::WebRequestOperation& request_) {
    // Parsing without exceptions gives a discarded value for a body that is not JSON, and the
    // plain request error is then returned.
    const nlohmann::json answer = nlohmann::json::parse(request_.Text(), nullptr, false);
    if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
        return request_.error + " (" + answer["error"].get<std::string>() + ")";
    }
    return request_.error;
}

} // namespace

SocialLogin& SocialLogin::Instance() {
    static SocialLogin login;
    return login;
}

// Forgets the sign-in held in memory but leaves the token file alone. Init has to run again to
// read the file of the new configuration.
void SocialLogin::Configure(Config config_) {
    _config = std::move(config_);
    _bInitialized = false;
    _strToken.clear();
    _strUserId.clear();
    _nExpiresAt = 0;
}

void SocialLogin::UseBrowser(BrowserOpener opener_) {
    _browser = std::move(opener_);
}

void SocialLogin::Init(const std::function<void()>& onInitComplete_) {
    ReadTokenFile();
    _bInitialized = true;
    eng::Log::Info(SOCIAL_LOGIN_LOG,
                   IsLoggedIn() ? "initialised, signed in as " + _strUserId : "initialised, signed out");
    // Called before Init returns, when IsLoggedIn already reflects the kept token.
    if (onInitComplete_) {
        onInitComplete_();
    }
}

void SocialLogin::ActivateApp() const {
    eng::Log::Info(SOCIAL_LOGIN_LOG, "app activated");
}

// Compared with the clock at each call, so a sign-in lapses by itself; a token whose expiry equals
// the current second already counts as expired.
bool SocialLogin::IsLoggedIn() const {
    return !_strToken.empty() && _nExpiresAt > NowSeconds();
}

eng::WebRequestOptions SocialLogin::RequestOptions(std::chrono::milliseconds timeLimit_) {
    eng::WebRequestOptions options;
    options.timeout = timeLimit_;
    // Connecting may not take longer than the whole request: with a limit of 2 s, a longer default
    // connect timeout is cut to 2 s.
    options.connectTimeout = std::min(options.connectTimeout, timeLimit_);
    // 1 << 20 is 1,048,576 bytes, or 1 MiB.
    options.maxResponseBytes = 1 << 20;
    return options;
}

std::string SocialLogin::BearerHeader(const std::string& strToken_) {
    return "Authorization: Bearer " + strToken_;
}

// Leaves the unreserved URL characters as they are and writes every other byte as a percent sign
// with two hex digits: a space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two such
// groups.
std::string SocialLogin::UrlEncode(const std::string& strText_) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : strText_) {
        // A plain char may be negative for bytes above 0x7F, which std::isalnum does not accept
        // and which would index outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

// Carries only the challenge derived from the verifier; the verifier itself is not sent until the
// code is exchanged.
std::string SocialLogin::AuthorizeUrl(const std::string& strRedirectUri_, const std::string& strState_,
                                      const std::string& strChallenge_) const {
    return _config.serviceAddress + "/oauth/authorize?response_type=code&client_id=" + CLIENT_ID +
           "&redirect_uri=" + UrlEncode(strRedirectUri_) + "&state=" + UrlEncode(strState_) +
           "&code_challenge=" + UrlEncode(strChallenge_) + "&code_challenge_method=S256";
}

bool SocialLogin::OpenBrowser(const std::string& strUrl_) const {
    if (_browser) {
        return _browser(strUrl_);
    }
    return ShellProvider::Current().OpenURL(strUrl_);
}

// The parameters are taken by value because the coroutine outlives the call that starts it. Each
// failure sets strError and ends the routine; bLoggedIn becomes true only after the token has been
// accepted.
eng::Routine SocialLogin::CoLogInWithReadPermissions(std::vector<std::string> listPermission_,
                                                     std::shared_ptr<LoginResult> result_) {
    std::string permissions;
    for (const std::string& permission : listPermission_) {
        permissions += (permissions.empty() ? "" : ", ") + permission;
    }
    eng::Log::Info(SOCIAL_LOGIN_LOG, "sign-in asked for " + permissions);
    // A service that is down fails here at once, not after the player's whole time limit.
    auto health =
        eng::WebRequest::Get(_config.serviceAddress + "/health", RequestOptions(_config.requestTimeLimit));
    co_await health;
    if (!health->Succeeded()) {
        result_->strError = "the sign-in service cannot be reached: " + health->error;
        co_return;
    }
    const std::string verifier = Pkce::NewVerifier();
    const std::string state = Pkce::RandomText(STATE_BYTES);
    auto redirect = std::make_shared<LoopbackRedirect>();
    // Listening starts before the browser opens, because the authorisation address includes the
    // redirect address taken from the listener. The same state goes to the listener and into that
    // address.
    if (verifier.empty() || state.empty() || !redirect->Listen(state)) {
        result_->strError = "the sign-in cannot start on this machine";
        co_return;
    }
    if (!OpenBrowser(AuthorizeUrl(redirect->RedirectUri(), state, Pkce::ChallengeOf(verifier)))) {
        result_->strError = "no browser could be opened";
        co_return;
    }
    // A steady clock keeps the limit right when the system time is changed during the sign-in.
    const auto deadline = std::chrono::steady_clock::now() + _config.loginTimeLimit;
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary's captures twice.
    const eng::WaitUntil answered{
        [redirect, deadline] { return redirect->IsDone() || std::chrono::steady_clock::now() >= deadline; }};
    co_await answered;
    // The wait also ends at the deadline, so the listener is asked once more; an answer that
    // arrived by then still counts.
    const bool bAnswered = redirect->IsDone();
    redirect->Close();
    if (!bAnswered) {
        result_->strError = "no answer from the sign-in page within the time limit";
        co_return;
    }
    // A finished redirect without a code carries an error instead. OAuth's "access_denied" means
    // the request was refused, which is reported as a cancellation as well as an error.
    if (redirect->Code().empty()) {
        result_->bCancelled = redirect->Error() == "access_denied";
        result_->strError = "the sign-in did not succeed: " + redirect->Error();
        co_return;
    }
    // OAuth expects the redirect address of the authorisation request to be repeated here. The
    // service hashes the verifier and compares it with the earlier challenge, which ties the code
    // to this sign-in.
    const std::string form = "grant_type=authorization_code&code=" + UrlEncode(redirect->Code()) +
                             "&redirect_uri=" + UrlEncode(redirect->RedirectUri()) +
                             "&client_id=" + CLIENT_ID + "&code_verifier=" + UrlEncode(verifier);
    auto exchange = eng::WebRequest::Send(_config.serviceAddress + "/oauth/token",
                                          {"POST", form, "application/x-www-form-urlencoded", {}},
                                          RequestOptions(_config.requestTimeLimit));
    co_await exchange;
    if (!exchange->Succeeded()) {
        result_->strError = "the code was not exchanged: " + ErrorOf(*exchange);
        co_return;
    }
    if (!KeepToken(exchange->Text())) {
        result_->strError = "the token answer is not one";
        co_return;
    }
    result_->bLoggedIn = true;
}

// The path is joined directly to the service address, so it has to bring its own leading slash and
// an encoded query. The token is sent as held, without asking IsLoggedIn first.
eng::Routine SocialLogin::CoGraphRequest(std::string strPath_, std::shared_ptr<GraphResult> result_) {
    auto request =
        eng::WebRequest::Send(_config.serviceAddress + strPath_, {"GET", {}, {}, {BearerHeader(_strToken)}},
                              RequestOptions(_config.requestTimeLimit));
    co_await request;
    if (!request->Succeeded()) {
        result_->strError = ErrorOf(*request);
        co_return;
    }
    const nlohmann::json answer = nlohmann::json::parse(request->Text(), nullptr, false);
    if (!answer.is_object()) {
        result_->strError = "the graph answer is not an object";
        co_return;
    }
    result_->dicResult = TextMembers(answer);
}

// Changes nothing when the answer is not a token. Otherwise the sign-in holds in memory even if
// writing the file fails, and the result is still true.
bool SocialLogin::KeepToken(const std::string& strAnswer_) {
    const std::optional<HeldToken> token =
        TokenOf(nlohmann::json::parse(strAnswer_, nullptr, false), "expires_in");
    if (!token) {
        eng::Log::Error(SOCIAL_LOGIN_LOG, "not a token answer");
        return false;
    }
    _strToken = token->strToken;
    _strUserId = token->strUserId;
    // A lifetime is turned into a point in time so that it still holds after a restart: 3600
    // seconds received at 1000 gives 4600.
    _nExpiresAt = NowSeconds() + token->nExpiry;
    const std::string text =
        nlohmann::json{{"access_token", _strToken}, {"user_id", _strUserId}, {"expires_at", _nExpiresAt}}
            .dump();
    // An error here is not reported by itself; a folder that could not be made shows up when the
    // file is written.
    std::error_code ignored;
    std::filesystem::create_directories(_config.tokenFile.parent_path(), ignored);
    (void)::chmod(_config.tokenFile.parent_path().c_str(), 0700);
    std::string error;
    // Placed beside the token file by adding a suffix: token.json is written through
    // token.json.tmp.
    const std::filesystem::path temporary = _config.tokenFile.string() + ".tmp";
    if (!eng::LocalFile::Replace(_config.tokenFile,
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, temporary,
                                 error)) {
        // Signed in for this run; the next one asks again.
        eng::Log::Warning(SOCIAL_LOGIN_LOG, "the token is not kept: " + error);
    }
    eng::Log::Info(SOCIAL_LOGIN_LOG, "signed in as " + eng::LogText::Escaped(_strUserId));
    return true;
}

void SocialLogin::ReadTokenFile() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // No configured path or no file read is passed over silently, as on a first start. The fields
    // then keep the empty values Configure gave them.
    if (_config.tokenFile.empty() || eng::LocalFile::Read(_config.tokenFile, MAX_TOKEN_FILE_BYTES, bytes,
                                                          error) != eng::LocalFile::ReadStatus::Read) {
        return;
    }
    const std::optional<HeldToken> token =
        TokenOf(nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false), "expires_at");
    if (!token) {
        eng::Log::Warning(SOCIAL_LOGIN_LOG, "the kept token is not readable; signed out");
        return;
    }
    _strToken = token->strToken;
    _strUserId = token->strUserId;
    // An expired token is loaded as well; IsLoggedIn then answers false for it.
    _nExpiresAt = token->nExpiry;
}

} // namespace platform
