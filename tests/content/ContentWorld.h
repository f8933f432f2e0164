#pragma once

#include "content/AssetBundleLoaderJsonData.h"
#include "content/AssetBundleManager.h"
#include "content/ContentEnvironment.h"
#include "engine/bundle/ZipTool.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"
#include "frame/NexoSDK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace content_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

/// Content sources in miniature: the four tables and the pictures of levels 1, 2 and 11, so the set has
/// two picture bundles that both need the level bundle, and a shop that needs the string table.
inline void WriteSources(const fs::path& assets) {
    fs::create_directories(assets / "tables");
    fs::create_directories(assets / "pictures");
    std::ofstream(assets / "tables/config.json") << R"({"listconfigRow":[{"id":1,"value":60}]})";
    std::ofstream(assets / "tables/level.json") << R"({"listlevelRow":[{"id":1,"seconds_per_pixel":1.5}]})";
    std::ofstream(assets / "tables/shop.json") << R"({"listshopRow":[{"id":0,"quantity":1000}]})";
    std::ofstream(assets / "tables/stringtable.json")
        << R"({"liststringtableRow":[{"id":1,"English":"OK"}]})";
    for (const char* name : {"001-dot.txt", "002-dot.txt", "011-dot.txt"}) {
        std::ofstream(assets / "pictures" / name) << "# Dot\nK #000000\n.K\n";
    }
}

/// Runs the content tool; its exit status.
inline int RunTool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{GLINTRA_CONTENT_TOOL};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return eng::test::Run(command, fs::temp_directory_path());
}

/// The lines the game logged since this object was made; errors also as the crash-report sink got them.
/// Captures nest: one made while another lives must end first.
class GameLog {
public:
    GameLog() : _marker("---- test log starts " + std::to_string(++Counter())) {
        Debug::Log(_marker);
        Debug::SetCrashReportSink([this](const std::string& line) { _errors.push_back(line); });
    }
    ~GameLog() { Debug::SetCrashReportSink({}); }
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    /// True when a line logged since the start (by the game or the engine) contains the text.
    [[nodiscard]] bool Contains(const std::string& text) const {
        if (_engineLines.Contains(text)) {
            return true;
        }
        bool started = false;
        for (const std::string& line : Debug::logList()) {
            started = started || line.ends_with(_marker);
            if (started && line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] const std::vector<std::string>& Errors() const { return _errors; }
    [[nodiscard]] bool HasError(const std::string& text) const {
        return std::any_of(_errors.begin(), _errors.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::string _marker;
    eng::LogCapture _engineLines;
    std::vector<std::string> _errors;
};

/// A device for one test: a test engine, a persistent folder with a preference store, an application
/// package built by the content tool from the miniature sources, and the content environment over them.
class ContentWorld {
public:
    ContentWorld() {
        WriteSources(sources);
        built = RunTool({"build", "--assets", sources.string(), "--out", PackageSet().string()}) == 0;
        fs::create_directories(persistent);
        preferences = std::make_unique<eng::PreferenceStore>(persistent);
        environment.persistentDataPath = persistent;
        environment.streamingAssetsPath = package / ContentEnvironment::STREAMING_ASSETS_FOLDER;
        environment.preferences = [store = preferences.get()] { return store; };
        // Nothing listens there: a download fails at once.
        environment.strServerBaseUrl = "http://127.0.0.1:9/";
        environment.requestOptions.connectTimeout = std::chrono::seconds(2);
        environment.requestOptions.timeout = std::chrono::seconds(5);
    }

    struct Outcome {
        int calls = 0;
        bool success = false;
        E_BootFailure failure = E_BootFailure::NONE;
        std::string message;
    };

    /// Runs the boot's bundle step through the manager, as the boot does, until its completion.
    Outcome RunUpdate() {
        AssetBundleManager::Configure(environment);
        Outcome outcome;
        AssetBundleManager::Instance()->Initialize([&outcome](E_BootFailure failure, const std::string& message) {
            ++outcome.calls;
            outcome.success = failure == E_BootFailure::NONE;
            outcome.failure = failure;
            outcome.message = message;
        });
        EXPECT_TRUE(StepUntil([&outcome] { return outcome.calls > 0; })) << "the update never completed";
        test.StepFrames(2); // a second completion would show up here
        return outcome;
    }

    /// Steps frames (letting the request worker run) until the condition holds; false after 30 s.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    [[nodiscard]] AssetBundleLoaderJsonData& Loader() const {
        return *AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    }
    [[nodiscard]] fs::path PackageSet() const { return package / "StreamingAssets/jsondata"; }
    [[nodiscard]] fs::path WorkingSet() const { return persistent / "JsonData"; }

    eng::testing::TestEngine test;
    fs::path sources = test.TempDir() / "assets";
    fs::path package = test.TempDir() / "package";
    fs::path persistent = test.TempDir() / "data";
    bool built = false;
    std::unique_ptr<eng::PreferenceStore> preferences;
    ContentEnvironment environment;
};

/// The bundles of the miniature set, in the order the set lists them.
inline const std::vector<std::string> kBundles{"config",      "level",    "shop",
                                               "stringtable", "picture1", "picture2"};

} // namespace content_test
