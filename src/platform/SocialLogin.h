#pragma once

#include "engine/net/WebRequestOptions.h"
#include "engine/routine/Routine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

/// The social sign-in stand-in, against the game service's sign-in: the browser shows the service's page,
/// the answer comes back to a loopback listener, and the code is exchanged with a proof key (PKCE S256)
/// for an access token, kept in the player's folder (0600) so a later run is still signed in. Its steps
/// are routines the caller awaits, so every result is read on the main thread.
class SocialLogin {
public:
    /// Where the service is, how long the player has to answer the page, how long one request may take,
    /// and the file that keeps the token.
    struct Config {
        std::string serviceAddress;
        std::chrono::milliseconds loginTimeLimit{120'000};
        std::chrono::milliseconds requestTimeLimit{15'000};
        std::filesystem::path tokenFile;
    };
    /// How a sign-in ended: logged in, or an error (the player cancelled, no answer in time, the service
    /// could not be reached, the code was refused).
    struct LoginResult {
        bool bLoggedIn = false;
        bool bCancelled = false;
        std::string strError;
    };
    /// A graph request's answer: an error text, or the answer's members as texts.
    struct GraphResult {
        std::string strError;
        std::map<std::string, std::string> dicResult;
    };
    /// Opens an address in the browser; true when it started. Tests play the browser themselves.
    using BrowserOpener = std::function<bool(const std::string& strUrl_)>;

    /// The client id the service knows the game by.
    static constexpr const char* CLIENT_ID = "glintra";

    [[nodiscard]] static SocialLogin& Instance();

    /// Sets the service and the token's file; forgets any token read before (not initialised again).
    void Configure(Config config_);
    /// Replaces the browser; null restores the desktop's (the shell).
    void UseBrowser(BrowserOpener opener_);

    [[nodiscard]] bool IsInitialized() const { return _bInitialized; }
    /// Reads the kept token, then calls `onInitComplete_` (at once: nothing here waits for the network).
    void Init(const std::function<void()>& onInitComplete_);
    /// The app-activation event of the social SDK: logged.
    void ActivateApp() const;
    /// A token is held and has not expired.
    [[nodiscard]] bool IsLoggedIn() const;
    /// The user id of the token held; empty when none.
    [[nodiscard]] const std::string& UserId() const { return _strUserId; }
    /// The access token held; empty when none.
    [[nodiscard]] const std::string& AccessToken() const { return _strToken; }

    /// Signs in through the browser; `result_` tells how it ended once the routine is over.
    eng::Routine CoLogInWithReadPermissions(std::vector<std::string> listPermission_,
                                            std::shared_ptr<LoginResult> result_);
    /// GET of a graph path ("/me?fields=id,name,email") with the token held.
    eng::Routine CoGraphRequest(std::string strPath_, std::shared_ptr<GraphResult> result_);

    /// The options of one request to the service: its time limit, answers of at most 1 MB.
    [[nodiscard]] static eng::WebRequestOptions RequestOptions(std::chrono::milliseconds timeLimit_);
    /// "Authorization: Bearer T".
    [[nodiscard]] static std::string BearerHeader(const std::string& strToken_);
    /// Percent-encodes everything but RFC 3986's unreserved characters.
    [[nodiscard]] static std::string UrlEncode(const std::string& strText_);

private:
    [[nodiscard]] std::string AuthorizeUrl(const std::string& strRedirectUri_, const std::string& strState_,
                                           const std::string& strChallenge_) const;
    [[nodiscard]] bool OpenBrowser(const std::string& strUrl_) const;
    /// Takes the token answer; false (logged) when it is not one.
    bool KeepToken(const std::string& strAnswer_);
    void ReadTokenFile();

    Config _config;
    BrowserOpener _browser;
    bool _bInitialized = false;
    std::string _strToken;
    std::string _strUserId;
    std::int64_t _nExpiresAt = 0; // seconds since the epoch
};

} // namespace platform
