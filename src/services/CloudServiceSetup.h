#pragma once

/// Points the social sign-in and the realtime database at the game service named by the settings
/// (`service.address`, the time limits) and keeps the sign-in's token in the player's folder.
class CloudServiceSetup {
public:
    static constexpr const char* ADDRESS_SETTING = "service.address";
    static constexpr const char* LOGIN_TIME_LIMIT_SETTING = "service.loginTimeLimitSeconds";
    static constexpr const char* REQUEST_TIME_LIMIT_SETTING = "service.requestTimeLimitSeconds";
    static constexpr int DEFAULT_LOGIN_TIME_LIMIT_SECONDS = 120;
    static constexpr int DEFAULT_REQUEST_TIME_LIMIT_SECONDS = 15;
    /// The token's file, under the persistent data folder.
    static constexpr const char* TOKEN_FILE = "SocialLogin/token.json";

    /// Configures both stand-ins (the token read again at their initialisation).
    static void Configure();
};
