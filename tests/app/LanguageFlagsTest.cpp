#include "support/ChildProcess.h"

#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace apptest {
namespace {

using namespace std::chrono_literals;

// Runs the game headless for a few frames (the language is settled in the second) on a device set to
// `locale`, with its data in `data`; returns the exit status.
int RunGame(const std::filesystem::path& data, const std::string& locale, std::vector<std::string> flags,
            const std::string& output) {
    std::vector<std::string> arguments{GLINTRA_EXECUTABLE, "--headless", "--frames", "5",
                                       "--data-dir",       data.string()};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    // LANG speaks only while the variables that outrank it are empty.
    const std::vector<std::string> environment{
        "LANG=" + locale, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "SDL_AUDIODRIVER=dummy"};
    std::string error;
    auto child = ChildProcess::Start({arguments, environment, output, -1}, error);
    EXPECT_NE(child, nullptr) << error;
    return child ? child->Wait(60s).value_or(-1) : -1;
}

int StoredLanguage(const std::filesystem::path& data) {
    const eng::PreferenceStore store(data);
    return store.GetInt(PlayerPrefsManager::LOCAL_LANG, LocalizationManager::NOT_CHOSEN);
}

TEST(LanguageFlags, LangIsThePlayersChoiceAndDeviceLangTheDevicesLanguage) {
    const struct {
        const char* what;
        const char* locale;
        std::vector<std::string> earlierRun; // flags of a run before, on the same folder; empty = none
        std::vector<std::string> flags;
        int stored;
    } cases[] = {
        {"a first start takes the device's language", "de_DE.UTF-8", {}, {}, 15},
        {"--device-lang stands for the device's language", "de_DE.UTF-8", {}, {"--device-lang", "ja"}, 22},
        {"a later start keeps the choice whatever the device says",
         "de_DE.UTF-8",
         {"--lang", "fr"},
         {"--device-lang", "ja"},
         14},
        {"--lang replaces a choice made before", "de_DE.UTF-8", {"--lang", "fr"}, {"--lang", "ko"}, 23},
        {"--lang wins over the device on a first start",
         "en_US.UTF-8",
         {},
         {"--lang", "th", "--device-lang", "ja"},
         36},
        {"a device language the game does not offer is kept", "en_US.UTF-8", {}, {"--device-lang", "ru"}, 30},
        {"locale forms of the codes", "en_US.UTF-8", {}, {"--lang", "zh_TW"}, 41},
    };
    eng::testing::TestEngine test; // for its temporary folder
    int number = 0;
    for (const auto& c : cases) {
        const std::filesystem::path data = test.TempDir() / ("data" + std::to_string(++number));
        const std::string output = (test.TempDir() / "output.txt").string();
        if (!c.earlierRun.empty()) {
            ASSERT_EQ(RunGame(data, c.locale, c.earlierRun, output), 0) << c.what << "\n" << ReadText(output);
        }
        ASSERT_EQ(RunGame(data, c.locale, c.flags, output), 0) << c.what << "\n" << ReadText(output);
        EXPECT_EQ(StoredLanguage(data), c.stored) << c.what;
    }
}

} // namespace
} // namespace apptest
