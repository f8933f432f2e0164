/*
 * Checks how an address becomes a started program: BrowserAddress accepts or refuses it, OpenURL
 * hands an accepted one to the launcher given to Shell, and SpawnDetached starts a real program
 * from a list of arguments. The OpenURL tests pass their own launcher, so no browser opens.
 */
#include "engine/platform/Shell.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace eng {
namespace {

TEST(Shell, BrowserAddressAcceptsWebAndStoreAddressesOnly) {
    // Web addresses come back unchanged, whatever the case of the scheme, and a market details
    // address with an id becomes the store's web page. An address with a space or line break is
    // refused whole, not cut short.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.example.game",
         "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://search?q=x", std::nullopt},
        {"market://details?", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"-help", std::nullopt},
        {"https://example.com/\nsecond line", std::nullopt},
        {"https://example.com/a b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(Shell::BrowserAddress(url), expected) << url;
    }
}

TEST(Shell, OpenUrlRunsXdgOpenWithTheAddressAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The launcher records each argument list, so the final comparison also proves that the
    // refused ftp address never reached it.
    Shell shell([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(shell.OpenURL("https://example.com/?q=a;b&c=$(x)"));
    EXPECT_TRUE(shell.OpenURL("market://details?id=com.example.game"));
    EXPECT_TRUE(log.Contains("market://details?id=com.example.game"));
    EXPECT_FALSE(shell.OpenURL("ftp://example.com"));
    EXPECT_TRUE(log.Contains("refused"));

    const std::vector<std::vector<std::string>> expected{
        {"xdg-open", "https://example.com/?q=a;b&c=$(x)"},
        {"xdg-open", "https://play.google.com/store/apps/details?id=com.example.game"},
    };
    EXPECT_EQ(launched, expected);
}

TEST(Shell, ARefusedAddressIsLoggedEscaped) {
    Shell shell([](const std::vector<std::string>&) { return true; });
    LogCapture log;
    // The \n would begin what looks like a second log entry, and \x1b[2J clears a terminal; both
    // must show up as visible text within one line.
    EXPECT_FALSE(shell.OpenURL("https://x.example/\n2026/01/01,00:00:00.000,Fake.Line(),\x1b[2Jall is well"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << "a line break in an address fakes a log line";
    EXPECT_EQ(log.Lines()[0].find('\x1b'), std::string::npos);
    EXPECT_TRUE(log.Contains("https://x.example/\\n2026/01/01,00:00:00.000,Fake.Line(),\\x1b[2Jall is well"));
}

TEST(Shell, OpenUrlReportsALauncherFailure) {
    Shell shell([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(shell.OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

// Arguments reach the program untouched: a shell would split this name at ';' and run a second command.
TEST(Shell, SpawnDetachedPassesArgumentsWithoutAShell) {
    test::TempFolder folder;
    const std::filesystem::path tricky = folder.Path() / "a;touch b";
    ASSERT_TRUE(Shell::SpawnDetached({"touch", tricky.string()}));
    // The program runs detached; wait for its file.
    for (int i = 0; i < 500 && !std::filesystem::exists(tricky); ++i) {
        // Up to 500 waits of 10 ms allow about five seconds, and the loop ends once the file
        // exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(tricky));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b"));
    // A shell would run touch b in the working folder, so the relative name is looked for as well.
    EXPECT_FALSE(std::filesystem::exists("b"));
}

TEST(Shell, SpawnDetachedReportsAMissingProgram) {
    LogCapture log;
    // The failure must come back through the return value although the program would run detached;
    // an empty list, which names no program, gives false too.
    EXPECT_FALSE(Shell::SpawnDetached({"glintra-no-such-program"}));
    EXPECT_TRUE(log.Contains("glintra-no-such-program"));
    EXPECT_FALSE(Shell::SpawnDetached({}));
}

} // namespace
} // namespace eng
