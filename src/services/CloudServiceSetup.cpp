/*
 * Reads the service address and both time limits from the settings on each call and hands them to
 * two platform singletons, which share one trimmed address and one request limit.
 */
#include "services/CloudServiceSetup.h"

#include "engine/platform/Platform.h"
#include "frame/GameSettings.h"
#include "platform/RealtimeDatabase.h"
#include "platform/SocialLogin.h"

void CloudServiceSetup::Configure() {
    const GameSettings& settings = *GameSettings::Instance();
    std::string address = settings.GetString(ADDRESS_SETTING);
    // Drops every trailing slash: "base//" becomes "base", and an empty setting skips the loop.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    const std::chrono::milliseconds requestLimit = std::chrono::seconds(
        settings.GetPositiveInt(REQUEST_TIME_LIMIT_SETTING, DEFAULT_REQUEST_TIME_LIMIT_SECONDS));
    platform::SocialLogin::Instance().Configure(
        {address,
         std::chrono::seconds(
             settings.GetPositiveInt(LOGIN_TIME_LIMIT_SETTING, DEFAULT_LOGIN_TIME_LIMIT_SECONDS)),
         requestLimit, eng::Platform::persistentDataPath() / TOKEN_FILE});
    platform::RealtimeDatabase::Instance().Configure({address, requestLimit});
}
