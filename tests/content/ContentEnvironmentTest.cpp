/*
 * Checks how the limits on requests and on the whole update are read from the game settings. A
 * missing setting leaves the default, a positive one is taken as seconds or bytes, and zero or a
 * negative one is refused in favour of the default. The request defaults are compared with a fresh
 * options object, while the update's 15 seconds are written out.
 */
#include "content/ContentEnvironment.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Looks for the text anywhere within a line, so a key can be found without fixing the wording
// around it.
bool Logged(const std::string& text) {
    for (const std::string& line : Debug::logList()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ContentEnvironment, LimitsComeFromTheSettingsAndNonPositiveOnesAreRefused) {
    eng::testing::TestEngine test;
    Debug::StartRun({});
    const eng::WebRequestOptions defaults;
    const ContentEnvironment defaulted =
        ContentEnvironment::FromSettings(GameSettings{}, eng::PlatformPaths{}, {});
    EXPECT_EQ(defaulted.requestOptions.timeout, defaults.timeout);
    EXPECT_EQ(defaulted.updateTimeLimit, 15s);

    GameSettings settings;
    settings.Set("net.connectTimeoutSeconds", 3);
    settings.Set("net.requestTimeoutSeconds", 20);
    settings.Set("net.maxResponseBytes", 1000);
    settings.Set("content.updateTimeLimitSeconds", 5);
    const ContentEnvironment chosen = ContentEnvironment::FromSettings(settings, eng::PlatformPaths{}, {});
    EXPECT_EQ(chosen.requestOptions.connectTimeout, 3s);
    EXPECT_EQ(chosen.requestOptions.timeout, 20s);
    EXPECT_EQ(chosen.requestOptions.maxResponseBytes, 1000u);
    EXPECT_EQ(chosen.updateTimeLimit, 5s);

    // 0 would tell curl to wait for ever, and a negative time-out is refused by curl, leaving none.
    for (const int bad : {0, -1}) {
        SCOPED_TRACE(bad);
        // Each bad value gets a log run of its own, so the check at the end concerns this round.
        Debug::StartRun({});
        for (const char* key :
             {"net.connectTimeoutSeconds", "net.requestTimeoutSeconds", "net.maxResponseBytes",
              "net.lowSpeedSeconds", "content.updateTimeLimitSeconds"}) {
            // Overwrites the good values set above, so a refused setting must fall back to the
            // default and not to the earlier 3, 20, 1000 or 5.
            settings.Set(key, bad);
        }
        const ContentEnvironment refused =
            ContentEnvironment::FromSettings(settings, eng::PlatformPaths{}, {});
        EXPECT_EQ(refused.requestOptions.connectTimeout, defaults.connectTimeout);
        EXPECT_EQ(refused.requestOptions.timeout, defaults.timeout);
        // Unchecked, -1 turned into an unsigned size would become an enormous limit instead of
        // none being accepted.
        EXPECT_EQ(refused.requestOptions.maxResponseBytes, defaults.maxResponseBytes);
        EXPECT_EQ(refused.requestOptions.lowSpeedTime, defaults.lowSpeedTime);
        EXPECT_EQ(refused.updateTimeLimit, 15s);
        EXPECT_TRUE(Logged("net.requestTimeoutSeconds"));
    }
}

} // namespace
